// A simulated cash register behind the device-library interface of the cash-register
// driver: it keeps every command it was sent (as the 8-bit text it received) and fails
// the commands the test names. Built as a loadable shared library for the tests; the
// variant without GetLastCommandResponse stands for an incomplete library.

#include <cstring>
#include <string>

namespace {
std::string simLog;
int simFailCode = 0;
int simConnected = 0;
} // namespace

extern "C" {

__attribute__((visibility("default"))) int ConnectUSB(int port)
{
    simLog += "connect:" + std::to_string(port) + "\n";
    return port > 0 ? (simConnected = 42) : 0;
}
__attribute__((visibility("default"))) int ConnectRS232(int, int, int)
{
    return 0;
}
__attribute__((visibility("default"))) int GetLastComError(int)
{
    return 7;
}
__attribute__((visibility("default"))) int Disconnect(int handle)
{
    simLog += "disconnect\n";
    return handle == 42 ? 0 : 9;
}
__attribute__((visibility("default"))) int SendCommand(int handle, const char *command, const char *parameters)
{
    simLog += std::string(command) + "|" + parameters + "\n";
    return handle == 42 && std::strcmp(command, "fail") != 0 ? simFailCode : 5;
}
#ifndef SIM_WITHOUT_RESPONSE
__attribute__((visibility("default"))) int GetLastCommandResponse(int, char *buffer, int length)
{
    if (length > 0)
        buffer[0] = 0;
    return 0;
}
#endif
__attribute__((visibility("default"))) int GetErrorText(int code, char *buffer, int length)
{
    const std::string text = "Chyba zariadenia " + std::to_string(code);
    std::strncpy(buffer, text.c_str(), static_cast<size_t>(length));
    buffer[length - 1] = 0;
    return 0;
}
// The test reads what the register received and sets the result of the next commands.
__attribute__((visibility("default"))) const char *SimLog()
{
    return simLog.c_str();
}
__attribute__((visibility("default"))) void SimReset(int failCode)
{
    simLog.clear();
    simFailCode = failCode;
}
}
