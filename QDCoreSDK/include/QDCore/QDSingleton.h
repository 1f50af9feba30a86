#pragma once

#include <list>
#include <new>

/// Registers every singleton in one table.
class QDSingletonBase {
public:
    QDSingletonBase(const QDSingletonBase&) = delete;
    QDSingletonBase& operator=(const QDSingletonBase&) = delete;

protected:
    QDSingletonBase();
    virtual ~QDSingletonBase();

private:
    /// It owns none of the instances.
    struct InstanceTable {
        ~InstanceTable() { destroyed = true; }

        std::list<QDSingletonBase*> instances;
        /// Static, so that it can still be read when the table has gone at the process's exit.
        static inline bool destroyed = false;
    };

    static InstanceTable _sInstanceTable;
};

/// The one `T`, made on first use and kept until the process ends. The first use is on the main thread and
/// after `main` has begun.
template <typename T>
class QDSingleton : public QDSingletonBase {
public:
    /// Null when there is no memory for it; the next call tries again.
    static T* GetInstance() {
        if (!_sSingleton) {
            _sSingleton = new (std::nothrow) T;
        }
        return _sSingleton;
    }

protected:
    QDSingleton() = default;
    ~QDSingleton() override { _sSingleton = nullptr; }

private:
    static inline T* _sSingleton = nullptr;
};
