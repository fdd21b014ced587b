// The stand-in of the manufacturer's GO configurator library: the six exported functions,
// each taking one NUL-terminated UTF-8 XML text and answering one NUL-terminated text that
// the library owns until its next call. It answers fixed XML with fixed session ids, so the
// bridge, the control panel and the demo run without the manufacturer's Windows library.
//
// A request whose text contains "simulate-error" is answered with an error element; one
// that contains "simulate-cp1250" is answered with bytes that are not UTF-8. When the
// environment names a file in QIRO_GO_SIMULATION_LOG, every call appends its function
// name and the request bytes as they came, so tests can see what reached the library.

#include <QByteArray>
#include <QFile>

namespace {

QByteArray &answerBuffer()
{
    static QByteArray buffer;
    return buffer;
}

void record(const char *function, const char *request)
{
    const QByteArray path = qgetenv("QIRO_GO_SIMULATION_LOG");
    if (path.isEmpty())
        return;
    QFile log(QString::fromLocal8Bit(path));
    if (!log.open(QIODevice::Append))
        return;
    log.write(function);
    log.write("\n");
    log.write(request ? request : "");
    log.write("\n----\n");
}

const char *answer(const char *function, const char *request, const QByteArray &body)
{
    record(function, request);
    const QByteArray text(request ? request : "");
    const QByteArray root = QByteArray(function).replace("Function", "Response");
    QByteArray &out = answerBuffer();
    out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + ">";
    if (text.contains("simulate-error"))
        out += "<Error code=\"GO-SIM-17\">A szimul\xc3\xa1lt konfigur\xc3\xa1tor hib\xc3\xa1t jelzett</Error>";
    else if (text.contains("simulate-cp1250"))
        out += "<Result>\xe1rv\xedzt\xfbr\xf5</Result>";
    else
        out += body;
    out += "</" + root + ">";
    return out.constData();
}

} // namespace

extern "C" {

Q_DECL_EXPORT const char *createPortalSessionFunction(const char *request)
{
    return answer("createPortalSessionFunction", request, "<PortalSessionId>SIM-PORTAL-0001</PortalSessionId>");
}

Q_DECL_EXPORT const char *closePortalSessionFunction(const char *request)
{
    return answer("closePortalSessionFunction", request, "<PortalSessionId></PortalSessionId>");
}

Q_DECL_EXPORT const char *createDialogSessionFunction(const char *request)
{
    return answer("createDialogSessionFunction", request, "<DialogSessionId>SIM-DIALOG-0001</DialogSessionId>");
}

Q_DECL_EXPORT const char *getDialogDataFunction(const char *request)
{
    // A finished configuration as the configurator hands it over.
    return answer("getDialogDataFunction", request,
                  "<configuration><baumuster>2173821</baumuster>"
                  "<model>Mercedes-Benz C 220 d T-Modell</model>"
                  "<orderdetails><factoryorderno>0455900004</factoryorderno><factoryorderversion>1"
                  "</factoryorderversion><orderstock>B</orderstock><destinationkey>HU01</destinationkey>"
                  "</orderdetails><options><option code=\"P31\">Parkol\xc3\xb3"
                  "csomag</option><option code=\"275\">Mem\xc3\xb3ria-csomag</option></options>"
                  "</configuration>");
}

Q_DECL_EXPORT const char *moveToFrontFunction(const char *request)
{
    return answer("moveToFrontFunction", request, "<Result>OK</Result>");
}

Q_DECL_EXPORT const char *closeDialogSessionFunction(const char *request)
{
    return answer("closeDialogSessionFunction", request, "<Result>OK</Result>");
}
}
