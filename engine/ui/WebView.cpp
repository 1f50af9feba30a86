/*
 * Shows a web page as a column of bands inside the scrolling content. Opening a file, a URL or a
 * notice replaces `m_page`, lays it out and returns to the top. Each layout rebuilds the bands and
 * requests the attachments it found missing; each that arrives triggers another layout. Answers
 * are matched against the current page, so those for a page since replaced are dropped.
 */
#include "engine/ui/WebView.h"

#include "engine/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Files.h"
#include "engine/ui/WebPage.h"

namespace engine {
namespace {

/// Low, so that a band that shows a sliver of itself holds few pixels out of sight.
constexpr float kBandHeight = 160;
// Bounds the number of bands: 48,000 / 160 makes 300 at most. Anything further down the page is
// not shown.
constexpr float kMaxPageHeight = 48'000;

/// Neighbouring bands share this much, so that no window size opens a gap between them.
constexpr float kBandOverlap = 4;

std::string noticePage(std::string_view text) {
    return fmt::format(R"(<body style="background: #fff6df; color: #8b6914; text-align: center; )"
                       R"(padding-top: 80px">{}</body>)",
                       text);
}

class BandTexture final : public Texture {
public:
    BandTexture(std::shared_ptr<WebPage> page, float top, Size size)
        : Texture(size), m_page(std::move(page)), m_top(top) {}

    Image rasterize(Vec2 pixelScale) const override { return m_page->paint(m_top, size(), pixelScale); }

private:
    // Shared, so the page lives as long as a texture may still have to paint from it.
    std::shared_ptr<WebPage> m_page;
    float m_top;
};

/// A strip of a page. It is painted when it first scrolls into view, and scrolling only moves it.
class Band final : public Node {
public:
    Band(const ScrollView& view, std::shared_ptr<WebPage> page, float top, Size size)
        : m_view(view), m_texture(std::make_shared<BandTexture>(std::move(page), top, size)) {
        setSize(size);
        // Content lies below its origin, so y is negative. The band at 160, 164 high, sits at -324
        // and its upper edge at -160.
        setPosition({0, -top - size.height});
    }

protected:
    void draw(const Painter& painter) const override {
        if (!screenBox().intersection(m_view.screenBox()).size().isEmpty()) {
            painter.crisp(*m_texture, {});
        }
    }

private:
    const ScrollView& m_view;
    std::shared_ptr<const Texture> m_texture;
};

} // namespace

WebView::WebView(Size size) : ScrollView(size) {
    setAnchor(anchor::kCenter);
    // Gives the view a page from the start, since `text` and `layOut` use `m_page` without a
    // check.
    open(noticePage(""), "");
}

void WebView::loadFile(std::string_view name) {
    const std::optional<std::string> html = files().readText(name);
    if (!html) {
        QDLog::missing("page", name);
    }
    open(html.value_or(noticePage("")), files().resolve(name));
}

void WebView::loadUrl(const std::string& url) {
    open(noticePage("正在加载…"), "");
    http().send({.url = url}, guard([this, url, page = std::weak_ptr(m_page)](const HttpResponse& response) {
                    // A weak pointer recognises the page without keeping it alive. Once another
                    // has been opened, `lock` yields null or a different page and the answer is
                    // ignored.
                    if (page.lock() != m_page) {
                        return;
                    }
                    if (response.succeeded() && WebPage::isManageable(response.body)) {
                        // Uses the address in the response, not the one requested, as the base for
                        // the page's relative references.
                        return open(response.body, response.url);
                    }
                    QDLog::error("cannot load {}: {}", url,
                                 response.succeeded() ? "too large or too deeply nested" : response.error);
                    open(noticePage("页面加载失败，请稍后再试。"), "");
                }));
}

std::string WebView::text() const {
    return m_page->text();
}

void WebView::onSizeChanged() {
    layOut();
}

void WebView::open(std::string html, std::string address) {
    m_page = std::make_shared<WebPage>(std::move(html), std::move(address));
    layOut();
    scrollTo(0);
}

void WebView::fetchMissing() {
    for (const std::string& url : m_page->takeWantedUrls()) {
        const auto arrived = [this, url, page = std::weak_ptr(m_page)](const HttpResponse& response) {
            if (page.lock() == m_page && response.succeeded() && response.body.size() <= WebPage::kMaxBytes) {
                m_page->provide(url, response.body);
                // The new layout may discover more, such as pictures named in a style sheet, and
                // requests them in turn. This comes to an end because a page queues each URL only
                // once.
                layOut();
            }
        };
        http().send({.url = url}, guard(arrived));
    }
}

void WebView::layOut() {
    const float height = std::min(m_page->layOut(size()), kMaxPageHeight);
    setColor(m_page->background());
    // The old bands belong to the previous layout, so fresh ones with fresh textures take their
    // place.
    content().removeAllChildren();
    for (float top = 0; top < height; top += kBandHeight) {
        content().add<Band>(*this, m_page, top, Size{size().width, kBandHeight + kBandOverlap});
    }
    setContentHeight(height);
    fetchMissing();
}

} // namespace engine
