/*
 * Shows a web page, at the address kept in the global options, in a dialog over a dark veil. The
 * page is made only after the layout has loaded.
 */
#include "Classes/Screens/NoticLayer.h"

#include "Classes/Global/GlobalOption.h"
#include "engine/ui/WebView.h"

namespace {

constexpr engine::Color kDarkVeil{0, 0, 0, 150};
constexpr engine::Size kPageSize{1165, 510};
constexpr engine::Vec2 kPageOffset{0, -60};
constexpr int kPageZOrder = 1;
constexpr int kPageTag = 1;

} // namespace

bool NoticLayer::init() {
    setLayerColor(kDarkVeil);
    if (!LoadLayout("layout/NoticLayer.csb", "But_close")) {
        return false;
    }
    auto* const page = addChild(engine::create<engine::WebView>(kPageSize), kPageZOrder);
    page->setTag(kPageTag);
    // Counted from the centre, so the page follows the layer's size.
    page->setPosition(size().center() + kPageOffset);
    page->loadUrl(CGlobalOption::GetInstance()->GetNoticeUrl());
    return true;
}
