// What particular hosts need of a plug-in beyond the interface itself.
#pragma once

#include <string>
#include <string_view>

// Ardour 7 crashes inside its own handling of a begin-edit request that comes from a plug-in
// editor's event thread while an automation lane of that plug-in is in Touch or Latch (that
// thread of Ardour's holds no tempo map). There the panel's edits go to it unbracketed.
// product is the host's product string; executable the path of the program running.
bool HostFailsOnEditBrackets(std::string_view product, std::string_view executable);

// The path of the program this library runs in, where the system tells it; else empty.
std::string RunningExecutable();
