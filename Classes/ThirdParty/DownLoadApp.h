#pragma once

#include <string>

/// Hands the address of an update to the hosting layer. False when it is neither http nor https, or the layer
/// does not take it.
bool DownLoadApp(const std::string& url);
