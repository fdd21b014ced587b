#pragma once
// Messages of the data-object framework. Data spaces and environments have post offices;
// object events and the begin, steps and end of long actions are posted there and forwarded
// to every attached office, which is how progress displays, environments and inspection
// views learn what a data space does without the data objects knowing them. Delivery is
// synchronous, on the posting thread.

#include "plugins/pricelist/ade/adeclass.h"

#include <QList>
#include <QString>
#include <functional>

namespace ade {

class TActiveDataSpace;
class TADPostOffice;

namespace msg {
constexpr quint32 KindStructure = 0xF0010000u;
constexpr quint32 KindData = 0xF0020000u;
constexpr quint32 KindEnv = 0xF0030000u;
constexpr quint32 KindPost = 0xF0040000u;
constexpr quint32 KindGui = 0xF0050000u;
constexpr quint32 KindCustom = 0xF00F0000u;
constexpr quint32 KindAction = 0x0F000000u;

constexpr quint32 CREATE_OBJECT = KindStructure | 1, SETUP_OBJECT = KindStructure | 2,
                  LOAD_OBJECT = KindStructure | 3, LOAD_ARRAY = KindStructure | 4,
                  STORE_OBJECT = KindStructure | 5, STORE_ARRAY = KindStructure | 6,
                  REMOVE_OBJECT = KindStructure | 7, REMOVE_ARRAY = KindStructure | 8,
                  DESTROY_OBJECT = KindStructure | 9;
constexpr quint32 IDCHANGED = KindData | 1, DATACHANGED = KindData | 2, REFCHANGED = KindData | 3,
                  DETAILCHANGED = KindData | 4;
constexpr quint32 CREATE_OFFICE = KindPost | 1, DESTROY_OFFICE = KindPost | 2, ATTACH_OFFICE = KindPost | 3,
                  DETACH_OFFICE = KindPost | 4;
constexpr quint32 ACTION_BEGIN = KindGui | 1, ACTION_TEXT = KindGui | 2, ACTION_SIZE = KindGui | 3,
                  ACTION_NEXT = KindGui | 4, ACTION_ERROR = KindGui | 5, ACTION_END = KindGui | 6;
constexpr quint32 COMPARE = KindAction | 1, SORT = KindAction | 2;
// Posted to a data space's office: its loops stop at their next item.
constexpr quint32 CANCEL_REQUEST = 1;
} // namespace msg

quint32 CodeKind(quint32 code);
// "STRUCTURE.LOAD_ARRAY", "OTHER.OTHER" ...
QString CodeText(quint32 code);

class TADMessage
{
public:
    virtual ~TADMessage() = default;
    quint32 Code = 0;
    int Param = 0;
    TADRoot *Sender = nullptr;
    TADPostOffice *Office = nullptr;
};

class TADObjectMessage : public TADMessage
{
public:
    TActiveDataSpace *DataSpace = nullptr;
};

struct TADGUIMessageDetails
{
    QString Text;
    QString Text2;
    TADRoot *Obj = nullptr;
    int Value = 0;
    int HaltCode = 0;
    bool Halt = false;
};

class TADGUIMessage : public TADMessage
{
public:
    quint32 Kind = 0;
    int ActionID = -1;
    TADGUIMessageDetails Details;
};

// Posts a plain message of that code to the office.
void PostMessage(TADPostOffice *office, TADRoot *sender, int param, quint32 code);
// Posts an action message and hands the listeners' answer (Halt, HaltCode) back in details.
void PostGUIDetails(TADPostOffice *office, TADRoot *sender, TADGUIMessageDetails &details, int actionID,
                    quint32 kind, quint32 code);
void PostGUI(TADPostOffice *office, TADRoot *sender, int actionID, quint32 kind, quint32 code);

class TADPostOffice : public TADRoot
{
    ADE_CLASS(TADPostOffice)
public:
    using Handler = std::function<void(TADMessage &)>;
    TADPostOffice(TADRoot *owner, Handler handler = {});
    ~TADPostOffice() override;
    TADPostOffice(const TADPostOffice &) = delete;
    TADPostOffice &operator=(const TADPostOffice &) = delete;

    void Deliver(TADMessage &msg);
    // Every message posted to `other` from now on reaches this office as well. Attaching
    // twice delivers twice; the forwarding graph must stay free of cycles.
    void Attach(TADPostOffice *other);
    void Detach(TADPostOffice *other);

    TADRoot *Owner() const { return m_owner; }
    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    const QList<TADPostOffice *> &Offices() const { return m_offices; }

private:
    QList<TADPostOffice *> m_offices;
    TADRoot *m_owner = nullptr;
    Handler m_handler;
};

// One long action reported to the listeners: begin, steps, end. Ends when destroyed, so an
// action that began ends also after an exception.
class TADActionControl
{
public:
    TADActionControl(TADRoot *sender, TADPostOffice *office) : m_office(office), m_sender(sender) {}
    virtual ~TADActionControl();
    TADActionControl(const TADActionControl &) = delete;
    TADActionControl &operator=(const TADActionControl &) = delete;

    // Without a text the action is titled with its kind's code text.
    void Begin(quint32 kind, int actionID, int size, const QString &text = QString());
    // Raises EHalt with the listener's code when a listener halts the action.
    virtual void Step(TADGUIMessageDetails &details);
    void StepObject(TADRoot *obj);
    void StepText(const QString &text);
    void StepValue(int value);
    void StepTextValue(int value, const QString &text);
    void EndAction();

    quint32 Kind() const { return m_kind; }
    int ActionID() const { return m_actionID; }
    int Size() const { return m_size; }

private:
    TADPostOffice *m_office = nullptr;
    quint32 m_kind = 0;
    int m_actionID = -1;
    int m_size = 0;
    TADRoot *m_sender = nullptr;
};

} // namespace ade
