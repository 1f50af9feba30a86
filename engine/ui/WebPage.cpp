/*
 * Lays out HTML with litehtml and paints it into images. `Document`, which litehtml calls back,
 * holds the source, the fonts, the attachments and the parsed tree. Each layout parses the source
 * afresh, measures its text and queues the URLs it meets for the first time. The caller takes that
 * queue, hands the contents to `provide` and lays out again, which then finds them in the cache.
 * Painting, the background and the text read the tree of the last layout. `isManageable` stands
 * apart: it scans the raw text and needs no page.
 */
#include "engine/ui/WebPage.h"

#include "QDCore/QDText.h"
#include "engine/Engine.h"
#include "engine/gfx/Texture.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Files.h"
#include "engine/ui/WebCanvas.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

namespace engine {
namespace {

constexpr int kDefaultFontSize = 24;
constexpr float kMaxFontSize = 200;
constexpr int kBoldWeight = 600;
constexpr int kDotsPerInch = 96;
constexpr int kPointsPerInch = 72;
// Counts the distinct URLs a page may request over its whole life, since entries never leave
// `m_fetched`.
constexpr std::size_t kMaxAttachments = 64;

// The look of the tags comes from this sheet. Its second rule hides elements such as script and
// title, whose text would otherwise appear on the page.
constexpr const char* kDefaultStyleSheet = R"(
html, body, address, article, aside, blockquote, center, dd, div, dl, dt, figure, footer, form, h1, h2, h3, h4,
h5, h6, header, hr, main, nav, ol, p, pre, section, ul, br { display: block }
head, link, meta, script, style, template, title { display: none }
html { width: 100%; height: 100% }
body { margin: 16px; line-height: 1.5 }
p, blockquote, dl, ol, pre, ul { margin: 0.5em 0 }
h1, h2, h3, h4, h5, h6 { margin: 0.6em 0 0.3em; font-weight: bold }
h1 { font-size: 1.5em }
h2 { font-size: 1.25em }
h3 { font-size: 1.1em }
b, strong, th { font-weight: bold }
a, u { text-decoration: underline }
small { font-size: 0.8em }
center, th { text-align: center }
pre { white-space: pre }
hr { margin: 0.5em 0; border-top: 1px solid #999 }
img { display: inline-block }
blockquote, dd, ol, ul { padding-left: 1.8em }
li { display: list-item }
ul { list-style-type: disc }
ol { list-style-type: decimal }
table { display: table; border-collapse: separate; border-spacing: 2px }
caption { display: table-caption }
thead { display: table-header-group }
tbody { display: table-row-group }
tfoot { display: table-footer-group }
tr { display: table-row }
td, th { display: table-cell; padding: 2px; vertical-align: middle }
)";

bool isPath(std::string_view address) {
    return address.starts_with('/');
}

/// Chinese has no spaces: a line may break at any character, except inside its punctuation.
bool mayBreakBetween(char32_t before, char32_t after) {
    constexpr char32_t kFirstIdeograph = 0x2E80;
    constexpr std::u32string_view kOpening = U"（《「【“‘(";
    constexpr std::u32string_view kClosing = U"，。、；：！？）》」】”’…,.;:!?)";
    // One ideograph of the two is enough, so a Latin word stays whole but may part from the
    // Chinese beside it. No line starts with closing punctuation or ends with an opening one by a
    // break made here.
    return std::max(before, after) >= kFirstIdeograph && kOpening.find(before) == kOpening.npos &&
           kClosing.find(after) == kClosing.npos;
}

bool isNameCharacter(char character) {
    // The cast matters: `isalnum` is undefined for the negative values that bytes of UTF-8 have
    // where char is signed.
    return std::isalnum(static_cast<unsigned char>(character)) || character == '-' || character == ':';
}

/// Elements that hold nothing, or whose end the parser supplies where it is left out.
bool leavesTheDepth(std::string_view name) {
    static const std::set<std::string_view, std::less<>> kNames{
        "area",   "base",     "body",  "br",    "caption", "col",   "colgroup", "dd",    "dt",
        "embed",  "head",     "hr",    "html",  "img",     "input", "li",       "link",  "meta",
        "option", "optgroup", "p",     "param", "rp",      "rt",    "source",   "tbody", "td",
        "tfoot",  "th",       "thead", "tr",    "track",   "wbr"};
    return kNames.contains(name);
}

/// Whose content is text up to their end tag.
bool holdsRawText(std::string_view name) {
    return name == "script" || name == "style" || name == "textarea" || name == "title" || name == "xmp";
}

} // namespace

bool WebPage::isManageable(std::string_view html) {
    if (html.size() > kMaxBytes) {
        return false;
    }
    // A single pass with two counters, which builds no tree and does not recurse, so checking a
    // deeply nested page cannot itself exhaust the stack.
    int depth = 0;
    int elements = 0;
    for (std::size_t at = html.find('<'); at != html.npos; at = html.find('<', at)) {
        // Tags inside a comment do not count. A comment without an end swallows the rest of the
        // text, which ends the loop.
        if (html.substr(at, 4) == "<!--") {
            const std::size_t end = html.find("-->", at + 4);
            at = end == html.npos ? html.size() : end + 3;
            continue;
        }
        const bool closes = at + 1 < html.size() && html[at + 1] == '/';
        // `closes` adds one for the slash: in "</div>" the name starts at 2, in "<div>" at 1.
        std::size_t nameEnd = at + 1 + closes;
        while (nameEnd < html.size() && isNameCharacter(html[nameEnd])) {
            ++nameEnd;
        }
        std::string name(html.substr(at + 1 + closes, nameEnd - at - 1 - closes));
        std::ranges::transform(name, name.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
        const std::size_t tagEnd = std::min(html.find('>', nameEnd), html.size());
        at = tagEnd;
        // Counted before the test for depth, so a long run of br or p still meets this limit.
        // Element 2000 passes and the next one fails.
        if (!name.empty() && !closes && ++elements > kMaxElements) {
            return false;
        }
        if (name.empty() || leavesTheDepth(name)) {
            continue;
        }
        if (closes) {
            // Stops at zero, so that stray end tags cannot build up credit for deeper nesting
            // later on.
            depth = std::max(depth - 1, 0);
        } else if (html[tagEnd - 1] != '/') {
            if (++depth > kMaxDepth) {
                return false;
            }
            // Moves on to the next "</", so that a comparison such as a<b in a script is not taken
            // for an element. The end tag found there then lowers the depth again.
            if (holdsRawText(name)) {
                at = std::min(html.find("</", tagEnd), html.size());
            }
        }
    }
    return true;
}

/// What litehtml asks of its host.
class WebPage::Document final : public litehtml::document_container {
public:
    using Handle = litehtml::uint_ptr;
    using Position = litehtml::position;
    using TextSink = std::function<void(const char*)>;

    Document(std::string html, std::string address) : m_html(std::move(html)), m_address(std::move(address)) {
        m_context.load_master_stylesheet(kDefaultStyleSheet);
    }

    Handle create_font(const char*, int size, int weight, litehtml::font_style, unsigned decoration,
                       litehtml::font_metrics* metrics) override {
        const WebFont& font = m_fonts.emplace_back(std::clamp(static_cast<float>(size), 1.0f, kMaxFontSize),
                                                   weight >= kBoldWeight,
                                                   (decoration & litehtml::font_decoration_underline) != 0);
        // Without a typeface the metrics are left as they came, and `text_width` reports zero.
        if (metrics && m_typeface) {
            metrics->height = static_cast<int>(std::ceil(m_typeface->lineHeight(font.size)));
            metrics->ascent = static_cast<int>(std::ceil(m_typeface->ascent(font.size)));
            // Taken as the remainder, so that ascent and descent add up to the rounded height
            // exactly.
            metrics->descent = metrics->height - metrics->ascent;
            metrics->x_height = static_cast<int>(font.size / 2);
        }
        // The size after adding is the index plus one, so the first font gets handle 1 and zero is
        // never given out.
        return m_fonts.size();
    }

    int text_width(const char* text, Handle font) override {
        const float width = m_typeface ? m_typeface->width(QDText::decode(text), fontOf(font).size) : 0;
        return static_cast<int>(std::lround(width));
    }

    void split_text(const char* text, const TextSink& onWord, const TextSink& onSpace) override {
        std::u32string word;
        // `exchange` leaves `word` empty for the next one. The check keeps neighbouring breaks
        // from sending empty words.
        const auto endWord = [&] {
            if (!word.empty()) {
                onWord(QDText::encode(std::exchange(word, {})).c_str());
            }
        };
        // Splits into the smallest pieces between which a line may break. "打开app。" arrives as 打, 开
        // and app。, because the full stop may not leave the word before it. White space goes out
        // one character at a time.
        for (const char32_t character : QDText::decode(text)) {
            if (character <= U' ') {
                endWord();
                onSpace(std::string(1, static_cast<char>(character)).c_str());
                continue;
            }
            if (!word.empty() && mayBreakBetween(word.back(), character)) {
                endWord();
            }
            word += character;
        }
        endWord();
    }

    void draw_text(Handle, const char* text, Handle font, litehtml::web_color color,
                   const Position& box) override {
        if (m_typeface) {
            m_canvas->text(*m_typeface, fontOf(font), text, box, color);
        }
    }

    void draw_list_marker(Handle, const litehtml::list_marker& marker) override {
        m_canvas->fill(marker.pos, marker.color);
    }

    void draw_background(Handle, const litehtml::background_paint& paint) override {
        // The root's colour is left out because `paint` has already filled the image with
        // `background()`. Its picture, if it has one, is still drawn.
        if (!paint.is_root) {
            m_canvas->fill(paint.clip_box, paint.color);
        }
        if (const Image* const image = picture(paint.image, paint.baseurl.c_str())) {
            m_canvas->picture(*image, paint);
        }
    }

    void draw_borders(Handle, const litehtml::borders& borders, const Position& box, bool) override {
        m_canvas->borders(box, borders);
    }

    // Only fills the cache, or queues the URL; the result is looked up again when the size is
    // asked for and when painting.
    void load_image(const char* source, const char* base, bool) override { picture(source, base); }

    void get_image_size(const char* source, const char* base, litehtml::size& size) override {
        const Image* const image = picture(source, base);
        // A picture that has not arrived measures zero by zero. It gets its real size in a layout
        // after `provide`.
        size.width = image ? image->width() : 0;
        size.height = image ? image->height() : 0;
    }

    void import_css(std::string& text, const std::string& reference, std::string& base) override {
        // Hands the sheet's own address back through `base`, so that what the sheet refers to is
        // resolved against it and not against the page.
        base = resolve(reference, base.c_str());
        // A repeated import leaves `text` as it was, which ends circles of sheets as well.
        if (m_imported.insert(base).second) { // a style sheet may import itself
            text = attachment(base);
        }
    }

    void get_client_rect(Position& client) const override { client = m_view; }

    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = m_view.width;
        media.height = media.device_height = m_view.height;
        media.resolution = kDotsPerInch;
    }

    int pt_to_px(int points) const override {
        // 12 points give 12 * 96 / 72 = 16 pixels. The limit is applied before multiplying, so a
        // huge size still fits an int; `create_font` clamps the result once more.
        return static_cast<int>(std::min<double>(points, kMaxFontSize) * kDotsPerInch / kPointsPerInch);
    }

    int get_default_font_size() const override { return kDefaultFontSize; }
    const char* get_default_font_name() const override { return "sans-serif"; }
    void get_language(std::string& language, std::string&) const override { language = "zh"; }

    litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                          const litehtml::document::ptr&) override {
        // Null leaves it to litehtml to create its own element for the tag.
        return nullptr;
    }

    void delete_font(Handle) override {}
    void set_caption(const char*) override {}
    void set_base_url(const char*) override {}
    void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
    void set_cursor(const char*) override {}
    void transform_text(std::string&, litehtml::text_transform) override {}
    void set_clip(const Position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}

private:
    friend class WebPage;

    WebFont fontOf(Handle handle) const {
        // Handle 0 wraps round to the largest value on subtraction, so it fails the same test as
        // one that is too large and gets the default font.
        return handle - 1 < m_fonts.size() ? m_fonts[handle - 1] : WebFont{kDefaultFontSize};
    }

    /// Against a URL the result is a URL, so nothing that a remote page names is ever a path.
    std::string resolve(const std::string& reference, const char* base) const {
        const std::string from = base && *base ? base : m_address;
        // Both the referring address and the page must be paths before a path can come out here. A
        // sheet fetched from a URL therefore resolves against that URL even when the page itself
        // is a file.
        if (!isPath(from) || !isPath(m_address)) {
            return HttpClient::resolve(from, reference);
        }
        const bool isUrl = reference.find("://") != std::string::npos;
        // Keeps everything up to the last slash: "/pages/help.html" and "img/a.png" give
        // "/pages/img/a.png".
        return isUrl ? reference : from.substr(0, from.rfind('/') + 1) + reference;
    }

    /// Empty until it has come.
    std::string attachment(const std::string& address) {
        // Files are read on the spot, so a page made of files alone is complete after its first
        // layout.
        if (isPath(address)) {
            return files().readText(address).value_or("");
        }
        if (const auto known = m_fetched.find(address); known != m_fetched.end()) {
            return known->second;
        }
        if (address.starts_with("http") && m_fetched.size() < kMaxAttachments) {
            // The empty entry marks the URL as requested. Later lookups find it and return nothing
            // instead of queueing it again, so a failed download is not repeated for this page.
            m_fetched.emplace(address, "");
            m_wanted.push_back(address);
        }
        return {};
    }

    const Image* picture(const std::string& reference, const char* base) {
        if (reference.empty()) {
            return nullptr;
        }
        // Keyed by the resolved address, so different references to one picture share a decoded
        // copy.
        const auto [entry, isNew] = m_pictures.try_emplace(resolve(reference, base));
        if (isNew) {
            const std::string bytes = attachment(entry->first);
            // A failure is remembered too, as an empty entry, and is not decoded again until
            // `provide` drops it.
            entry->second =
                bytes.empty() ? std::nullopt : Image::decode(viewBytes(bytes.data(), bytes.size()));
        }
        return entry->second ? &*entry->second : nullptr;
    }

    std::string m_html;
    std::string m_address;
    std::shared_ptr<Font> m_typeface = fonts().get(Fonts::kDefault);
    std::vector<WebFont> m_fonts; ///< A handle is an index plus one.
    std::map<std::string, std::string> m_fetched;
    std::vector<std::string> m_wanted;
    std::map<std::string, std::optional<Image>> m_pictures;
    std::set<std::string> m_imported;
    Position m_view;
    WebCanvas* m_canvas = nullptr; ///< Set while painting.
    litehtml::context m_context;
    // Declared last and so destroyed first, while the context and the container that it was built
    // with still exist.
    litehtml::document::ptr m_tree;
};

WebPage::WebPage(std::string html, std::string address)
    : m_document(std::make_unique<Document>(std::move(html), std::move(address))) {}

WebPage::~WebPage() = default;

float WebPage::layOut(Size view) {
    Document& document = *m_document;
    // Set before parsing, because litehtml asks for the view and the media features while it
    // builds the tree.
    document.m_view = {0, 0, static_cast<int>(view.width), static_cast<int>(view.height)};
    // Each parse starts from the bare source and needs the text of its imported sheets again.
    // Without this, a second layout would lose them.
    document.m_imported.clear();
    document.m_tree =
        litehtml::document::createFromUTF8(document.m_html.c_str(), &document, &document.m_context);
    document.m_tree->render(document.m_view.width);
    return std::max(static_cast<float>(document.m_tree->height()), view.height);
}

std::vector<std::string> WebPage::takeWantedUrls() {
    return std::exchange(m_document->m_wanted, {});
}

void WebPage::provide(const std::string& url, std::string content) {
    // `url` must be spelled as `takeWantedUrls` gave it, since it is the key to both maps.
    m_document->m_fetched[url] = std::move(content);
    // Drops the empty result cached while the picture was missing, so that the next layout decodes
    // the new bytes.
    m_document->m_pictures.erase(url);
}

Image WebPage::paint(float top, Size size, Vec2 pixelScale) {
    Image image(pixelLength(size.width, pixelScale.x), pixelLength(size.height, pixelScale.y), background());
    WebCanvas canvas(image, pixelScale);
    const litehtml::position band(0, 0, static_cast<int>(size.width), static_cast<int>(size.height));
    m_document->m_canvas = &canvas;
    // The page is shifted up by `top` and clipped to the image: for a band at 320, what lies at
    // 330 is drawn at 10.
    m_document->m_tree->draw(0, 0, -static_cast<int>(top), &band);
    // The canvas lives on this stack frame, so the pointer must not outlast the drawing.
    m_document->m_canvas = nullptr;
    return image;
}

Color WebPage::background() const {
    const litehtml::background* const background = m_document->m_tree->root()->get_background();
    // A translucent or absent root colour counts as white, which gives the image an opaque ground.
    const bool isOpaque = background && background->m_color.alpha == kWhite.a;
    return isOpaque ? WebCanvas::colorOf(background->m_color) : kWhite;
}

std::string WebPage::text() const {
    std::string text;
    if (const litehtml::element::ptr body = m_document->m_tree->root()->select_one("body")) {
        body->get_text(text);
    }
    return text;
}

} // namespace engine
