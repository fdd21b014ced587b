// The gate between an object and its controls: the control link chosen by the control's
// class, flags that disable or lock a control, refused and read-only stores, item lists
// read as comma text, and an object that leaves its gate when it goes.

#include "fleet/projects/guigate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace qiro::fleet;

struct Thing : TGUIObject
{
    QString name = QStringLiteral("Első"), code = QStringLiteral("K-1");
    int kind = 1;
    TGUIObjLink link;
};

class ThingGate : public TGUIGate
{
public:
    ThingGate()
    {
        AddLink(
            QStringLiteral("NAME"), [this](TGUIValueFlags &, QVariant &v) { v = thing()->name; },
            [this](const QVariant &v, bool &accept) {
                // A name is never emptied.
                accept = !v.toString().isEmpty();
                if (accept)
                    thing()->name = v.toString();
            });
        AddLink(QStringLiteral("CODE"), [this](TGUIValueFlags &, QVariant &v) { v = thing()->code; });
        AddLink(
            QStringLiteral("KIND"), [this](TGUIValueFlags &, QVariant &v) { v = thing()->kind; },
            [this](const QVariant &v, bool &) { thing()->kind = v.toInt(); },
            [](TGUIValueFlags &, QVariant &items) { items = QStringLiteral("egy, kettő \"három négy\""); });
        AddLink(QStringLiteral("FREE"), [](TGUIValueFlags &flags, QVariant &v) {
            flags = 0;
            v = QStringLiteral("szabad");
        });
        AddLink(
            QStringLiteral("LIST"), [](TGUIValueFlags &, QVariant &v) { v = 1; }, {},
            [](TGUIValueFlags &, QVariant &items) {
                items = QVariantList{QStringLiteral("a"), QStringLiteral("b")};
            });
    }
    ~ThingGate() override { SetObject(nullptr); }
    int hooks = 0;

protected:
    void HookObject() override
    {
        ++hooks;
        thing()->link.SetGate(this);
    }
    void UnhookObject() override
    {
        if (thing())
            thing()->link.SetGate(nullptr);
    }

private:
    Thing *thing() const { return static_cast<Thing *>(Object()); }
};

class AnyEditLink : public TEditLink
{
public:
    using TEditLink::TEditLink;
};

TEST(GuiGate, ControlLinksByClass)
{
    ThingGate gate;
    QWidget panel;
    QLabel label;
    QLineEdit edit;
    QComboBox combo;
    QListWidget list;
    struct Case
    {
        QWidget *control;
        bool (*is)(TControlLink *);
    };
    const Case cases[] = {
        {&label, [](TControlLink *l) { return dynamic_cast<TLabelLink *>(l) != nullptr; }},
        {&edit, [](TControlLink *l) { return dynamic_cast<TEditLink *>(l) != nullptr; }},
        {&combo, [](TControlLink *l) { return dynamic_cast<TComboBoxLink *>(l) != nullptr; }},
        {&list, [](TControlLink *l) { return dynamic_cast<TListBoxLink *>(l) != nullptr; }},
        {&panel, [](TControlLink *l) { return typeid(*l) == typeid(TControlLink); }},
    };
    for (const Case &c : cases) {
        gate.BindControl(QStringLiteral("CODE"), c.control);
        EXPECT_TRUE(c.is(gate.LinkByName(QStringLiteral("CODE")).ControlLink()))
            << c.control->metaObject()->className();
    }
    // A class registered later wins for the controls it takes.
    gate.RegisterLinkClass(LinkClassOf<AnyEditLink>());
    gate.BindControl(QStringLiteral("CODE"), &edit);
    EXPECT_NE(dynamic_cast<AnyEditLink *>(gate.LinkByName(QStringLiteral("CODE")).ControlLink()), nullptr);
    EXPECT_THROW(gate.BindControl(QStringLiteral("NONE"), &edit), EGUILinkNotFound);
}

TEST(GuiGate, RecallAndStore)
{
    Thing thing;
    ThingGate gate;
    QLineEdit name, code, free;
    QComboBox kind;
    QListWidget list;
    gate.BindControl(QStringLiteral("NAME"), &name);
    gate.BindControl(QStringLiteral("CODE"), &code);
    gate.BindControl(QStringLiteral("KIND"), &kind);
    gate.BindControl(QStringLiteral("FREE"), &free);
    gate.BindControl(QStringLiteral("LIST"), &list);
    gate.SetObject(&thing);
    EXPECT_EQ(name.text(), QStringLiteral("Első"));
    EXPECT_TRUE(name.isEnabled());
    EXPECT_FALSE(name.isReadOnly());
    // No setter: shown disabled, never stored.
    EXPECT_EQ(code.text(), QStringLiteral("K-1"));
    EXPECT_FALSE(code.isEnabled());
    // A getter that clears the flags gets the default set.
    EXPECT_TRUE(free.isEnabled());
    EXPECT_FALSE(free.isReadOnly());
    // Items first, then the index; comma text and arrays.
    EXPECT_EQ(kind.count(), 3);
    EXPECT_EQ(kind.itemText(2), QStringLiteral("három négy"));
    EXPECT_EQ(kind.currentIndex(), 1);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.currentRow(), 1);

    code.setText(QStringLiteral("X"));
    kind.setCurrentIndex(2);
    name.setText(QString());
    gate.Store();
    EXPECT_EQ(thing.code, QStringLiteral("K-1"));
    EXPECT_EQ(thing.kind, 2);
    // The refused name is shown again at once.
    EXPECT_EQ(thing.name, QStringLiteral("Első"));
    EXPECT_EQ(name.text(), QStringLiteral("Első"));

    gate.SetReadOnly(true);
    name.setText(QStringLiteral("Második"));
    gate.Store();
    EXPECT_EQ(thing.name, QStringLiteral("Első"));

    // The same object again hooks nothing; nil leaves the controls as they are.
    gate.SetObject(&thing);
    EXPECT_EQ(gate.hooks, 1);
    gate.SetObject(nullptr);
    EXPECT_EQ(name.text(), QStringLiteral("Második"));
}

TEST(GuiGate, AnObjectThatGoesLeavesItsGate)
{
    ThingGate gate;
    QLabel label;
    gate.BindControl(QStringLiteral("NAME"), &label);
    {
        Thing thing;
        gate.SetObject(&thing);
        EXPECT_EQ(label.text(), QStringLiteral("Első"));
        thing.link.NotifyCleared();
        EXPECT_EQ(label.text(), QStringLiteral("N/A"));
    }
    EXPECT_EQ(gate.Object(), nullptr);
}

} // namespace
