/*
 * Signs two numbers as the MD5 hex text of "first,key,second", so 1 and 2 with key "k" hash
 * "1,k,2", and checks a digest by signing again.
 */
#include "core/net/codec/QDHandshake.h"

#include "QDCore/QDTools.h"

#include <fmt/core.h>

QDHandshake QDHandshake::sign(i32 first, i32 second, std::string_view permissionKey) {
    QDHandshake handshake{first, second};
    QDTools::md5Hex(fmt::format("{},{},{}", first, permissionKey, second))
        .copy(handshake.digest.data(), handshake.digest.size());
    return handshake;
}

bool QDHandshake::isSignedWith(std::string_view permissionKey) const {
    return digest == sign(first, second, permissionKey).digest;
}
