/*
 * Keeps the process-wide source address in a function-local static, which starts empty on first
 * use.
 */
#include "engine/net/SourceAddress.h"

namespace engine {
namespace {

std::string& source() {
    static std::string address;
    return address;
}

} // namespace

void setSourceAddress(std::string address) {
    source() = std::move(address);
}

const std::string& sourceAddress() {
    return source();
}

} // namespace engine
