#pragma once

#include "QDCore/QDAssert.h"

#include <algorithm>
#include <vector>

/// A growable array of pointers; what they point to belongs to the array's owner.
///
/// A bad argument writes the assertion line. Append, RemoveAt and AllocMemory then change nothing; the others
/// throw the integer 0.
template <typename T, typename Arg = const T&>
class QDArray {
public:
    /// A `growStep` of 0 lets the step follow the size.
    explicit QDArray(int growStep = 0) : m_growStep(growStep) {}
    virtual ~QDArray() = default;

    int GetCount() const { return static_cast<int>(m_elements.size()); }
    int GetCapacity() const { return static_cast<int>(m_elements.capacity()); }

    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

    T& ElementAt(int index) {
        if (index < 0 || index >= GetCount()) {
            QD_FAIL();
            throw 0;
        }
        return m_elements[index];
    }

    /// Returns the new element's index.
    int Add(Arg element) {
        InsertAt(GetCount(), element);
        return GetCount() - 1;
    }

    /// Returns the new size.
    int Append(const QDArray& other) {
        QD_CHECK(&other != this, 0);
        AllocMemory(GetCount() + other.GetCount());
        m_elements.insert(m_elements.end(), other.begin(), other.end());
        return GetCount();
    }

    void SetAtGrow(int index, Arg element) {
        QD_CHECK(index >= 0, throw 0);
        if (index < GetCount()) {
            m_elements[index] = element;
        } else {
            InsertAt(index, element);
        }
    }

    /// New slots are null.
    void SetSize(int size) {
        QD_CHECK(size >= 0, throw 0);
        AllocMemory(size);
        m_elements.resize(size);
    }

    /// Beyond the end, the gap is filled with nulls.
    void InsertAt(int index, Arg element, int count = 1) {
        QD_CHECK(index >= 0 && count > 0, throw 0);
        const T copy = element; // it may lie in the block that is about to move
        const int before = std::max(index, GetCount());
        AllocMemory(before + count);
        m_elements.resize(before);
        m_elements.insert(m_elements.begin() + index, count, copy);
    }

    void RemoveAt(int index, int count = 1) {
        QD_CHECK(index >= 0 && count >= 0 && count <= GetCount() - index);
        m_elements.erase(m_elements.begin() + index, m_elements.begin() + index + count);
    }

    /// Keeps the block.
    void RemoveAll() { m_elements.clear(); }

    /// Makes room for `count` elements, and a step more when the block has to move.
    void AllocMemory(int count) {
        QD_CHECK(count >= 0);
        if (count > GetCapacity()) {
            const int step = m_growStep != 0 ? m_growStep : std::clamp(GetCount() / 8, kLeastStep, kMostStep);
            m_elements.reserve(count + step);
        }
    }

private:
    static constexpr int kLeastStep = 4;
    static constexpr int kMostStep = 1024;

    std::vector<T> m_elements;
    int m_growStep;
};
