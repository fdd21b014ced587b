#include "plugins/pricelist/ade/ademessages.h"

#include "plugins/pricelist/ade/adeerrors.h"

namespace ade {

ADE_DEFINE_CLASS(TADPostOffice, TADRoot, nullptr)

const TADClass &TADRoot::StaticClass()
{
    static const TADClass cls{"TObject", nullptr, nullptr, sizeof(TADRoot)};
    return cls;
}

quint32 CodeKind(quint32 code)
{
    return code & 0xFFFF0000u;
}

QString CodeText(quint32 code)
{
    struct Kind
    {
        quint32 kind;
        const char *text;
        QList<const char *> codes;
    };
    static const QList<Kind> kinds = {
        {msg::KindStructure, "STRUCTURE.",
         {"CREATE_OBJECT", "SETUP_OBJECT", "LOAD_OBJECT", "LOAD_ARRAY", "STORE_OBJECT", "STORE_ARRAY",
          "REMOVE_OBJECT", "REMOVE_ARRAY", "DESTROY_OBJECT"}},
        {msg::KindData, "DATA.", {"IDCHANGED", "DATACHANGED", "REFCHANGED", "DETAILCHANGED"}},
        {msg::KindEnv, "ENV.", {}},
        {msg::KindPost, "POST.", {"CREATE_OFFICE", "DESTROY_OFFICE", "ATTACH_OFFICE", "DETACH_OFFICE"}},
        {msg::KindGui, "GUI.",
         {"ACTION_BEGIN", "ACTION_TEXT", "ACTION_SIZE", "ACTION_NEXT", "ACTION_ERROR", "ACTION_END"}},
        {msg::KindCustom, "CUSTOM.", {}},
        {msg::KindAction, "ACTION.", {"COMPARE", "SORT"}},
    };
    const quint32 kind = CodeKind(code);
    const int low = int(code & 0xFFFFu);
    for (const Kind &k : kinds) {
        if (k.kind != kind)
            continue;
        const QString codeText = low >= 1 && low <= k.codes.size() ? QString::fromLatin1(k.codes[low - 1])
                                                                   : QStringLiteral("OTHER");
        return QString::fromLatin1(k.text) + codeText;
    }
    return QStringLiteral("OTHER.OTHER");
}

void PostMessage(TADPostOffice *office, TADRoot *sender, int param, quint32 code)
{
    if (!office)
        return;
    TADMessage m;
    m.Code = code;
    m.Param = param;
    m.Sender = sender;
    m.Office = office;
    office->Deliver(m);
}

void PostGUIDetails(TADPostOffice *office, TADRoot *sender, TADGUIMessageDetails &details, int actionID,
                    quint32 kind, quint32 code)
{
    if (!office)
        return;
    TADGUIMessage m;
    m.Code = code;
    m.Param = 3;
    m.Sender = sender;
    m.Office = office;
    m.Kind = kind;
    m.ActionID = actionID;
    m.Details = details;
    office->Deliver(m);
    details = m.Details;
}

void PostGUI(TADPostOffice *office, TADRoot *sender, int actionID, quint32 kind, quint32 code)
{
    TADGUIMessageDetails details;
    PostGUIDetails(office, sender, details, actionID, kind, code);
}

TADPostOffice::TADPostOffice(TADRoot *owner, Handler handler) : m_owner(owner), m_handler(std::move(handler))
{
    PostMessage(this, this, 2, msg::CREATE_OFFICE);
}

TADPostOffice::~TADPostOffice()
{
    try {
        PostMessage(this, this, 2, msg::DESTROY_OFFICE);
    } catch (const std::exception &) {
        // A listener's failure cannot stop an office from going.
    }
}

void TADPostOffice::Deliver(TADMessage &m)
{
    if (CodeKind(m.Code) == msg::KindPost && m.Code != msg::CREATE_OFFICE) {
        auto *office = dynamic_cast<TADPostOffice *>(m.Sender);
        if (!office)
            return;
        if (m.Code == msg::ATTACH_OFFICE)
            m_offices.append(office);
        else
            m_offices.removeOne(office);
        return;
    }
    try {
        if (m_handler)
            m_handler(m);
        // A copy: a listener may attach or detach while the message travels.
        const QList<TADPostOffice *> offices = m_offices;
        for (TADPostOffice *office : offices)
            office->Deliver(m);
    } catch (const std::exception &e) {
        throw EADEMessagesError(this, QString::fromUtf8(e.what()), 3);
    }
}

void TADPostOffice::Attach(TADPostOffice *other)
{
    if (other && other != this)
        PostMessage(other, this, 3, msg::ATTACH_OFFICE);
}

void TADPostOffice::Detach(TADPostOffice *other)
{
    if (other && other != this)
        PostMessage(other, this, 3, msg::DETACH_OFFICE);
}

TADActionControl::~TADActionControl()
{
    try {
        EndAction();
    } catch (const std::exception &) {
        // Ending is reported on every way out; a listener failing then cannot be raised.
    }
}

void TADActionControl::Begin(quint32 kind, int actionID, int size, const QString &text)
{
    m_kind = kind;
    m_actionID = actionID;
    m_size = size;
    TADGUIMessageDetails details;
    details.Text = text.isNull() ? CodeText(kind) : text;
    details.Value = size;
    PostGUIDetails(m_office, m_sender, details, m_actionID, m_kind, msg::ACTION_BEGIN);
}

void TADActionControl::Step(TADGUIMessageDetails &details)
{
    details.Halt = false;
    PostGUIDetails(m_office, m_sender, details, m_actionID, m_kind, msg::ACTION_NEXT);
    if (details.Halt)
        throw EHalt(m_sender, QStringLiteral("HALT"), details.HaltCode);
}

void TADActionControl::StepObject(TADRoot *obj)
{
    TADGUIMessageDetails d;
    d.Obj = obj;
    Step(d);
}

void TADActionControl::StepText(const QString &text)
{
    TADGUIMessageDetails d;
    d.Text = text;
    Step(d);
}

void TADActionControl::StepValue(int value)
{
    TADGUIMessageDetails d;
    d.Value = value;
    Step(d);
}

void TADActionControl::StepTextValue(int value, const QString &text)
{
    TADGUIMessageDetails d;
    d.Value = value;
    d.Text = text;
    Step(d);
}

void TADActionControl::EndAction()
{
    // An action that never began has nothing to end.
    if (m_actionID == -1 && m_kind == 0)
        return;
    PostGUI(m_office, m_sender, m_actionID, m_kind, msg::ACTION_END);
    m_kind = 0;
    m_actionID = -1;
}

} // namespace ade
