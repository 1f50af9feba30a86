#pragma once

#include "QDCore/QDAssert.h"
#include "QDCore/QDTypes.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

/// A list of at most `Capacity` elements that never allocates. It converts to a span. Growing it beyond its
/// capacity writes the assertion line and adds nothing.
template <typename Element, std::size_t Capacity>
class QDFixedList {
    static_assert(std::in_range<u8>(Capacity));

public:
    using value_type = Element;
    using iterator = Element*;
    using const_iterator = const Element*;

    QDFixedList() = default;
    QDFixedList(std::initializer_list<Element> elements) { append({elements.begin(), elements.size()}); }
    explicit QDFixedList(std::span<const Element> elements) { append(elements); }

    static constexpr std::size_t capacity() { return Capacity; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    bool full() const { return m_size == Capacity; }

    iterator begin() { return m_elements.data(); }
    iterator end() { return begin() + m_size; }
    const_iterator begin() const { return m_elements.data(); }
    const_iterator end() const { return begin() + m_size; }

    Element& operator[](std::size_t at) { return m_elements[at]; }
    const Element& operator[](std::size_t at) const { return m_elements[at]; }
    const Element& front() const { return m_elements.front(); }
    const Element& back() const { return m_elements[m_size - 1]; }

    bool contains(const Element& element) const { return std::find(begin(), end(), element) != end(); }

    void push_back(const Element& element) {
        QD_CHECK(!full());
        m_elements[m_size++] = element;
    }

    void append(std::span<const Element> elements) {
        QD_CHECK(m_size + elements.size() <= Capacity);
        for (const Element& element : elements) {
            m_elements[m_size++] = element;
        }
    }

    void pop_back() {
        QD_CHECK(!empty());
        --m_size;
    }

    /// Takes out the first equal element and keeps the order of the rest; false when there is none.
    bool remove(Element element) {
        const auto found = std::find(begin(), end(), element);
        if (found == end()) {
            return false;
        }
        std::shift_left(found, end(), 1);
        --m_size;
        return true;
    }

    void resize(std::size_t size) {
        QD_CHECK(size <= Capacity);
        while (m_size < size) {
            m_elements[m_size++] = Element{};
        }
        m_size = static_cast<u8>(size);
    }

    void clear() { m_size = 0; }

    bool operator==(const QDFixedList& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    std::array<Element, Capacity> m_elements{};
    u8 m_size = 0; ///< One byte, so that a list of cards or tiles is cheap to copy.
};
