#pragma once

#include "QDCore/QDTypes.h"

/// The root of the user and table model.
class IUnknownEx {
public:
    /// Lets go of what the object holds. The object itself belongs to its manager or pool.
    virtual void Release() {}

    /// The object, if it offers that version of its interface.
    virtual IUnknownEx* QueryInterface(u32 /*version*/) { return this; }

protected:
    ~IUnknownEx() = default;
};
