#pragma once
// The few declarations of the PC/SC smart-card interface that the registration-card
// reader uses, as the Linux PC/SC service library exposes them: its integer types are
// the platform's long and unsigned long, the reader-state record holds an ATR of up to
// 33 bytes, and the protocol control information is two of those unsigned values. The
// library is loaded at run time, so nothing here links against it.

#include <cstdint>

namespace pcsc {

using LONG = long;
using DWORD = unsigned long;
using SCARDCONTEXT = long;
using SCARDHANDLE = long;

constexpr int kMaxAtrSize = 33;

struct ReaderState
{
    const char *reader = nullptr;
    void *userData = nullptr;
    DWORD currentState = 0;
    DWORD eventState = 0;
    DWORD atrLength = 0;
    unsigned char atr[kMaxAtrSize] = {};
};

struct IoRequest
{
    DWORD protocol = 0;
    DWORD pciLength = 0;
};

// Result codes (compared as 32-bit values).
constexpr uint32_t S_SUCCESS = 0;
constexpr uint32_t F_INTERNAL_ERROR = 0x80100001;
constexpr uint32_t E_CANCELLED = 0x80100002;
constexpr uint32_t E_INSUFFICIENT_BUFFER = 0x80100008;
constexpr uint32_t E_UNKNOWN_READER = 0x80100009;
constexpr uint32_t E_TIMEOUT = 0x8010000A;
constexpr uint32_t E_NO_SMARTCARD = 0x8010000C;
constexpr uint32_t E_INVALID_HANDLE = 0x80100003;
constexpr uint32_t E_NO_READERS_AVAILABLE = 0x8010002E;
constexpr uint32_t W_REMOVED_CARD = 0x80100069;
// The result of transmitting over a protocol other than T=0 or T=1 (invalid parameter).
constexpr LONG kWrongProtocol = 87;

constexpr DWORD SCOPE_SYSTEM = 2;
constexpr DWORD SHARE_EXCLUSIVE = 1, SHARE_SHARED = 2, SHARE_DIRECT = 3;
constexpr DWORD PROTOCOL_T0 = 1, PROTOCOL_T1 = 2, PROTOCOL_RAW = 4;
constexpr DWORD LEAVE_CARD = 0, UNPOWER_CARD = 2;
constexpr DWORD INFINITE_WAIT = 0xFFFFFFFF;

// Reader-state bits.
constexpr DWORD STATE_UNAWARE = 0x0, STATE_CHANGED = 0x2, STATE_UNKNOWN = 0x4, STATE_EMPTY = 0x10,
                STATE_PRESENT = 0x20, STATE_EXCLUSIVE = 0x80, STATE_INUSE = 0x100, STATE_MUTE = 0x200;

// The service's pseudo reader whose state changes when readers come and go.
constexpr const char *kPnpNotification = "\\\\?PnP?\\Notification";

// The entry points the reader uses, by the names the library exports.
struct Layer
{
    LONG (*EstablishContext)(DWORD scope, const void *reserved1, const void *reserved2, SCARDCONTEXT *context) = nullptr;
    LONG (*ReleaseContext)(SCARDCONTEXT context) = nullptr;
    LONG (*Cancel)(SCARDCONTEXT context) = nullptr;
    LONG (*ListReaders)(SCARDCONTEXT context, const char *groups, char *readers, DWORD *length) = nullptr;
    LONG (*GetStatusChange)(SCARDCONTEXT context, DWORD timeout, ReaderState *states, DWORD count) = nullptr;
    LONG (*Connect)(SCARDCONTEXT context, const char *reader, DWORD shareMode, DWORD preferredProtocols,
                    SCARDHANDLE *card, DWORD *activeProtocol) = nullptr;
    LONG (*Disconnect)(SCARDHANDLE card, DWORD disposition) = nullptr;
    LONG (*Transmit)(SCARDHANDLE card, const IoRequest *sendPci, const unsigned char *sendBuffer, DWORD sendLength,
                     IoRequest *recvPci, unsigned char *recvBuffer, DWORD *recvLength) = nullptr;
};

} // namespace pcsc
