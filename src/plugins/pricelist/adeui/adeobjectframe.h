#pragma once
// A frame that shows any framework object as a column of name and value lines, made from the
// phraser registered for the object's class.

#include "plugins/pricelist/ade/adeuniformat.h"

#include <QFont>
#include <QFrame>
#include <QList>
#include <memory>

class QLabel;

namespace ade {

struct TAlignInfo
{
    int Form = 0, Cols = 1, Rows = 0, Align = 0;
    int NameHeight = 15, NameWidth = 120, DataHeight = 15, DataWidth = -1, HSpace = 1, VSpace = 1;
};

class TADEBaseObjectFrame : public QFrame
{
    Q_OBJECT
public:
    explicit TADEBaseObjectFrame(QWidget *parent = nullptr);
    ~TADEBaseObjectFrame() override;

    // Shows the object (none for none); raises the phraser list's error for a class without one.
    void SetObject(TADRoot *obj);
    TADRoot *Object() const { return m_object; }
    void RefreshValues();
    void RefreshNames();
    void SetDataFont(const QFont &font);
    void SetNameFont(const QFont &font);
    const TAlignInfo &AlignInfo() const { return m_align; }
    void SetAlignInfo(const TAlignInfo &info);
    int AlignMode() const { return m_alignMode; }
    void SetAlignMode(int mode);
    bool ShowTestData() const { return m_testObject != nullptr; }
    void SetShowTestData(bool on);

    struct Line
    {
        TFormatRec Rec;
        QLabel *Name = nullptr;
        QLabel *Value = nullptr;
    };
    const QList<Line> &Lines() const { return m_lines; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildLines();
    void FreeLines();
    void Realign();

    TADRoot *m_object = nullptr;
    TADObjectPhraser *m_phraser = nullptr;
    std::unique_ptr<TADRoot> m_testObject;
    QList<Line> m_lines;
    bool m_built = false;
    QFont m_dataFont, m_nameFont;
    TAlignInfo m_align;
    int m_alignMode = 0;
};

// The object the frame shows when asked for test data.
class _TTestObject : public TADRoot
{
    ADE_CLASS(_TTestObject)
};

// Registers the test object's phraser once.
void RegisterTestObjectPhraser();

} // namespace ade
