#include "Classes/Screens/UserAgreement.h"

#include "engine/ui/WebView.h"

namespace {

constexpr engine::Size kPageSize{1170, 510};
constexpr engine::Vec2 kPagePosition{641, 290};

} // namespace

bool UserAgreement::init() {
    if (!LoadLayout("layout/UserAgreementLayer.csb", "Button_Close")) {
        return false;
    }
    auto* const page = add<engine::WebView>(kPageSize);
    page->setPosition(kPagePosition);
    page->loadFile("OtherRes/UserAgreement/serviceagreement.html");
    return true;
}
