#pragma once

/// All that passes between the game and the layer that hosts it: Java on a phone, a stand-in elsewhere.
///
/// The layer defines these methods of kManagerClass on engine::bridge(). They are called on the main thread;
/// false means that nothing has started and nothing will be reported.
///
///     bool IsThirdAppInstalled(int platform)
///     bool InitThirdPartySDK(int platform, string appId, string secret)
///     bool ThirdPartyLogin(int platform)          then OnEventThirdPartyCode, unless the player declines
///     bool ShareMessage(int platform, int scene, string text)
///     bool ShareUrl(int platform, int scene, string url, string title, string description)
///     bool ShareImage(int platform, int scene, string path, string title, string description)
///     bool UserPay(int platform, string order)    then OnEventPlayFinish
///     bool StartRecord(string path)               then OnEventRecordFailed, if it breaks off
///     bool StopRecord()                           then OnEventFinishRecord or OnEventRecordFailed
///     bool PlayRecord(string path, int tag)       then OnEventFinishPlayRecord or OnEventPlayVoiceFailed
///     bool VibratorDevice()
///     float GetBatterLevel()                      from 0 to 1
///
/// and this one of kActivityClass:
///
///     bool DownLoadApp(string url)
namespace JavaLayer {

inline constexpr auto kManagerClass = "com/quodrel/ThirdParty/ThirdPartyManager";
inline constexpr auto kActivityClass = "com/quodrel/fellmoore/AppActivity";

} // namespace JavaLayer

// The entry points by which the layer reports. Any thread may call them while the engine exists, also from
// inside one of the methods above. The texts are UTF-8 and are copied; the effect follows on the main thread
// in the next frame.
extern "C" {

/// The player has authorised the sign-in.
void Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventThirdPartyCode(const char* code);

/// A payment has ended.
void Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventPlayFinish(int code);

/// The recorded clip is in its file.
void Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventFinishRecord();
void Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventRecordFailed(const char* reason);

void Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventFinishPlayRecord(const char* path, int tag);
void Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventPlayVoiceFailed(const char* path, int tag,
                                                                          const char* reason);

/// An invitation link was opened. The deep linker defines this one, and stores the room at once.
void Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventJoinRoom(const char* room);
}
