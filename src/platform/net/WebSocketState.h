#pragma once

namespace Platform::Net {

// The ready states of a web-socket connection, numbered as browsers number them.
enum class WebSocketState { Connecting = 0, Open = 1, Closing = 2, Closed = 3 };

} // namespace Platform::Net
