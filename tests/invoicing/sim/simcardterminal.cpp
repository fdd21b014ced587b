// A simulated card terminal library behind the entry points of the terminal vendor's
// library: it keeps the tags the window puts into its trees, runs a transaction by
// calling the print and signature callbacks, and answers with the response code and the
// card data the test sets. Built as a loadable shared library for the tests.

#include <cstring>
#include <map>
#include <string>

namespace {
std::string simLog;
int simResponse = 0;
int simImmediate = 0;
int simOpenResult = 0;
std::map<int, std::string> simOutput = {{1, "TID77"},   {7, "VISA"},  {2, "261220101500"},
                                        {6, "AUTH12"},  {8, "4111111111111111"},
                                        {15, "TRX99"},  {14, "SEQ5"}, {11, "2512"},
                                        {17, "MERCHANT COPY"}};
using DialogCb = int (*)(int, int);
using PrintCb = int (*)(const char *, int, int, int);
DialogCb simDialog = nullptr;
PrintCb simPrint = nullptr;
constexpr int kInput = 11, kOutput = 12, kPrm = 10;
} // namespace

#define SIM_EXPORT extern "C" __attribute__((visibility("default")))

SIM_EXPORT int GpePosLib_OpenLibrary(const char *configuration)
{
    simLog += std::string("open:") + configuration + "\n";
    return simOpenResult;
}
SIM_EXPORT int GpePosLib_CloseLibrary()
{
    simLog += "close\n";
    return 0;
}
SIM_EXPORT unsigned GpePosLib_GetVersion()
{
    return 0x01020304u;
}
SIM_EXPORT int GpePosLib_RegisterDialogCB(void *callback)
{
    simDialog = reinterpret_cast<DialogCb>(callback);
    return 0;
}
SIM_EXPORT int GpePosLib_RegisterDisplayCB(void *)
{
    return 0;
}
SIM_EXPORT int GpePosLib_RegisterPrintCB(void *callback)
{
    simPrint = reinterpret_cast<PrintCb>(callback);
    return 0;
}
SIM_EXPORT int GpePosLib_CreatePrmTree(int kind)
{
    simLog += "tree:" + std::to_string(kind) + "\n";
    return kPrm;
}
SIM_EXPORT int GpePosLib_GetInputTree(int)
{
    return kInput;
}
SIM_EXPORT int GpePosLib_GetOutputTree(int)
{
    return kOutput;
}
SIM_EXPORT int GpePosLib_AddIntTag(int tree, int tag, int value)
{
    simLog += "int:" + std::to_string(tree) + ":" + std::to_string(tag) + "=" + std::to_string(value) + "\n";
    return 0;
}
SIM_EXPORT int GpePosLib_AddStringTag(int tree, int tag, const char *value)
{
    simLog += "str:" + std::to_string(tree) + ":" + std::to_string(tag) + "=" + value + "\n";
    return 0;
}
SIM_EXPORT int GpePosLib_AddSubTree(int, int tag)
{
    return 100 + tag;
}
SIM_EXPORT int GpePosLib_RunTransaction(int kind, int tree)
{
    simLog += "run:" + std::to_string(kind) + ":" + std::to_string(tree) + "\n";
    if (simPrint)
        simPrint("RECEIPT 1234", 0, simImmediate, 0);
    if (simDialog)
        simDialog(0, 2);
    return 0;
}
SIM_EXPORT int GpePosLib_GetIntTag(int tree, int tag)
{
    return tree == kOutput && tag == 9 ? simResponse : 0;
}
SIM_EXPORT int GpePosLib_GetStringTag(int tree, int tag, char *buffer)
{
    const auto found = simOutput.find(tag);
    if (tree != kOutput || found == simOutput.end())
        return -72;
    std::strncpy(buffer, found->second.c_str(), 4096);
    return 0;
}
SIM_EXPORT int GpePosLib_ReleaseTree(int)
{
    return 0;
}
SIM_EXPORT int GpePosLib_GetSubTree(int, int)
{
    return 0;
}

// The test's side.
SIM_EXPORT const char *SimCardLog()
{
    return simLog.c_str();
}
SIM_EXPORT void SimCardReset(int response)
{
    simLog.clear();
    simResponse = response;
    simImmediate = 0;
}
// The receipt of the next transactions asks to be printed at once (1) or not (0).
SIM_EXPORT void SimCardImmediate(int immediate)
{
    simImmediate = immediate;
}
