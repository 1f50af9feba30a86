#include "QDCore/QDSingleton.h"

QDSingletonBase::InstanceTable QDSingletonBase::_sInstanceTable;

QDSingletonBase::QDSingletonBase() {
    _sInstanceTable.instances.push_back(this);
}

QDSingletonBase::~QDSingletonBase() {
    if (!InstanceTable::destroyed) {
        _sInstanceTable.instances.remove(this);
    }
}
