/*
 * Keeps the Navigation made last, for Get to hand out.
 */
#include "Classes/Global/Navigation.h"

#include "Classes/Global/GlobalOption.h"

#include <stdexcept>

namespace {

Navigation* current = nullptr;

} // namespace

Navigation::Navigation() {
    current = this;
}

Navigation::~Navigation() {
    // A newer object may have taken the place, and the end of an older one must not clear it.
    if (current == this) {
        current = nullptr;
    }
}

Navigation& Navigation::Get() {
    if (!current) {
        throw std::logic_error("the application has made no Navigation");
    }
    return *current;
}

void Navigation::ReturnToLogon(Transition transition) {
    CGlobalOption::GetInstance()->SetFirstSwitchToLogonScene(false);
    OpenLogonScene(transition);
}
