#pragma once

// A local message goes to the one observer of its key, with a command that says what it is.

inline constexpr int LOCAL_KEY_EVERYONE = 0;

inline constexpr int LOCAL_KEY_NOTIFICATION_NODE = 1;
inline constexpr int LOCAL_CMD_MESSAGE_BOX = 17; ///< An STMessage.
inline constexpr int LOCAL_CMD_LOADING = 18;     ///< Four bytes; the first shows or hides the indicator.

/// The command selects the SOAP method. The reply goes to the key that the request names.
inline constexpr int LOCAL_KEY_HTTP_REQUEST = 301;
inline constexpr int LOCAL_CMD_HTTP_PUBLIC_SERVICE = 16;
inline constexpr int LOCAL_CMD_HTTP_BUY_PROP = 200;
inline constexpr int LOCAL_CMD_HTTP_PUBLIC_FUNCTION = 201;
inline constexpr int LOCAL_CMD_HTTP_REPLY = 15;

inline constexpr int LOCAL_KEY_LOGON_SCENE = 302;
inline constexpr int LOCAL_CMD_LOGON_SUCCESS = 303;
inline constexpr int LOCAL_CMD_LOGON_FAILURE = 304;

inline constexpr int LOCAL_KEY_HALL_SCENE = 304;

inline constexpr int LOCAL_KEY_GAME_FRAME = 305;
inline constexpr int LOCAL_CMD_USER_ITEM = 312;
inline constexpr int LOCAL_CMD_USER_STATUS = 313;
inline constexpr int LOCAL_CMD_USER_SCORE = 314;
inline constexpr int LOCAL_CMD_RESET_FRAME = 349;

/// The running table, which hears the player's choices from its own dialogs and bars.
inline constexpr int LOCAL_KEY_GAME_SCENE = 306;
inline constexpr int LOCAL_CMD_GUO = 328;
inline constexpr int LOCAL_CMD_HU = 329;
inline constexpr int LOCAL_CMD_BU = 330;
inline constexpr int LOCAL_CMD_GANG = 331;
inline constexpr int LOCAL_CMD_PENG = 332;
inline constexpr int LOCAL_CMD_CHI = 333;
inline constexpr int LOCAL_CMD_RESULT_START = 335;
inline constexpr int LOCAL_CMD_RESULT_CLOSE = 336;
inline constexpr int LOCAL_CMD_BIG_RESULT_CLOSE = 337;
inline constexpr int LOCAL_CMD_QUICK_SPEECH = 339; ///< An i32 index.
inline constexpr int LOCAL_CMD_EXPRESSION = 340;   ///< An i32 index.
inline constexpr int LOCAL_CMD_CHAT_TEXT = 341;    ///< UTF-8 bytes.
inline constexpr int LOCAL_CMD_DDZ_RESULT_START = 344;
inline constexpr int LOCAL_CMD_DDZ_RESULT_CLOSE = 345;
inline constexpr int LOCAL_CMD_DDZ_BIG_RESULT_CLOSE = 346;
inline constexpr int LOCAL_CMD_SETTING_SWITCH = 347;

inline constexpr int LOCAL_KEY_AUDIO = 310;
inline constexpr int LOCAL_CMD_PLAY_EFFECT = 324;
inline constexpr int LOCAL_CMD_PLAY_MUSIC = 325;

inline constexpr int LOCAL_KEY_LITTLE_RESULT = 314;
inline constexpr int LOCAL_KEY_BIG_RESULT = 315;
inline constexpr int LOCAL_KEY_ADD_DIAMOND = 317;
