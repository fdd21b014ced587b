#pragma once
// Network failures of the transports. The retry rule needs to know whether a
// connection timed out, was refused or was reset; that comes from the network
// layer's error code, never from the wording of its message.

#include "base/rpcmessage.h"

namespace qiro {

class NetworkError : public EZClientError
{
public:
    enum class Kind
    {
        Other,
        TimedOut,
        Refused,
        Reset,
        Unavailable // the server answered that it cannot take the request now (HTTP 503)
    };

    NetworkError(const QString &message, Kind kind) : EZClientError(message), m_kind(kind) {}
    const char *ClassName() const override { return "ENetworkError"; }
    Kind kind() const { return m_kind; }
    // A timed-out, refused or reset connection, or a server that is stopping: worth
    // waiting for and sending again.
    bool isTransient() const { return m_kind != Kind::Other; }

private:
    Kind m_kind;
};

} // namespace qiro
