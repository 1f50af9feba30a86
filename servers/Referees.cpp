#include "servers/Referees.h"

namespace servers {

std::unique_ptr<Referee> makeReferee(TableHost& host) {
    switch (host.kind()) {
    default:
        return nullptr;
    }
}

} // namespace servers
