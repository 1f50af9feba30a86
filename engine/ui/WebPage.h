#pragma once

#include "engine/base/Geometry.h"
#include "engine/gfx/Image.h"

#include <memory>

namespace engine {

/// An HTML document with its style sheets and pictures.
class WebPage {
public:
    /// `address` is the page's URL or its file's absolute path. Only a page with a path reads files.
    WebPage(std::string html, std::string address);
    ~WebPage();

    /// Whether a page from outside is small and shallow enough to be laid out within a frame, and within the
    /// stack. Elements whose end tag may be left out do not count towards the depth.
    static bool isManageable(std::string_view html);

    /// The most bytes of a page or of one of its attachments.
    static constexpr std::size_t kMaxBytes = 128 * 1024;
    /// The most elements, and their deepest nesting.
    static constexpr int kMaxElements = 2000;
    static constexpr int kMaxDepth = 256;

    /// Returns the page's height, which is at least the view's.
    float layOut(Size view);

    /// The URLs that layouts have come across since the last call. What is provided shows in the next layout.
    std::vector<std::string> takeWantedUrls();
    void provide(const std::string& url, std::string content);

    // These need a layout.

    /// The band of the page that starts `top` units below its top.
    Image paint(float top, Size size, Vec2 pixelScale);
    Color background() const;
    std::string text() const;

private:
    class Document;

    std::unique_ptr<Document> m_document;
};

} // namespace engine
