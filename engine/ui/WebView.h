#pragma once

#include "engine/ui/ScrollView.h"

namespace engine {

class WebPage;

/// Shows an HTML page in UTF-8, laid out to the view's width, with its style sheets and pictures. It runs no
/// scripts and follows no links. It is opaque and anchored at its centre.
class WebView : public ScrollView {
public:
    explicit WebView(Size size);

    /// A page among the resources. A missing one is logged.
    void loadFile(std::string_view name);

    /// A page from an http or https server, which can read no local file. The view says so while the page is
    /// on its way, and when it does not come.
    void loadUrl(const std::string& url);

    /// The words of the page that is shown.
    std::string text() const;

protected:
    void onSizeChanged() override;

private:
    void open(std::string html, std::string address);
    void fetchMissing();
    void layOut();

    std::shared_ptr<WebPage> m_page;
};

} // namespace engine
