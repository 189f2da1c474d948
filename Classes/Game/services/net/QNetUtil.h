#pragma once

#include <string>

namespace QNetUtil {

// As of the last GetNetworkBuf.
inline int g_receiveBufferSize = 0;
inline int g_sendBufferSize = 0;

// Address reuse on, linger off.
bool SetOptSocket(int socket);
bool SetNonBlock(int socket);
bool SetBlock(int socket);
void GetNetworkBuf(int socket);
// The host's first IPv4 address as dotted text; empty when it has none.
std::string DomainToIP(const std::string& name);

} // namespace QNetUtil
