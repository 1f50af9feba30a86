/*
 * Turns each report of the hosting layer into a call of a ThirdPartyManager handler, posted to the
 * engine's scheduler so that it runs on the main thread and not on the thread that reports.
 */
#include "Classes/ThirdParty/platform/Android/JavaLayer.h"

#include "Classes/ThirdParty/ThirdPartyManager.h"
#include "QDCore/QDLog.h"
#include "engine/Engine.h"
#include "engine/base/Scheduler.h"

namespace {

// Null becomes an empty text, because building a std::string from a null pointer is undefined.
std::string Copy(const char* text) {
    return text ? text : "";
}

// Everything is captured by value: the closure runs after the entry point has returned, when
// references to its arguments would dangle. GetInstance() is likewise called only when the closure
// runs.
void OnMainThread(auto event, auto... arguments) {
    engine::scheduler().post([=] { (ThirdPartyManager::GetInstance()->*event)(arguments...); });
}

} // namespace

void Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventThirdPartyCode(const char* code) {
    QDLog::debug("code = {}", QDLog::kMask);
    OnMainThread(&ThirdPartyManager::OnRequestHttpAccessToken, Copy(code));
}

void Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventPlayFinish(int code) {
    QDLog::debug("code = {}", code);
    // Despite the name, this is the end of a payment; a voice clip ends in
    // OnEventFinishPlayRecord.
    OnMainThread(&ThirdPartyManager::OnEventPayFinish, code);
}

void Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventFinishRecord() {
    QDLog::debug("OnEventFinishRecord");
    OnMainThread(&ThirdPartyManager::OnEventFinishRecord);
}

void Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventRecordFailed(const char* reason) {
    OnMainThread(&ThirdPartyManager::OnEventRecordFailed, Copy(reason));
}

void Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventFinishPlayRecord(const char* path, int tag) {
    QDLog::debug("OnEventFinishPlayRecord");
    OnMainThread(&ThirdPartyManager::OnEventFinishPlayRecord, Copy(path), tag);
}

void Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventPlayVoiceFailed(const char* path, int tag,
                                                                          const char* reason) {
    OnMainThread(&ThirdPartyManager::OnEventPlayVoiceFailed, Copy(path), tag, Copy(reason));
}
