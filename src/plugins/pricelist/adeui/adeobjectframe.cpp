#include "plugins/pricelist/adeui/adeobjectframe.h"

#include <QLabel>
#include <mutex>

#include <algorithm>

namespace ade {

ADE_DEFINE_CLASS(_TTestObject, TADRoot, nullptr)

namespace {
class _TOP_TestObject : public TADObjectPhraser
{
public:
    const TADClass *ObjectClass() const override { return &_TTestObject::StaticClass(); }
    void DefineNames() override
    {
        for (int i = 1; i <= 7; ++i)
            AddName(QStringLiteral("Field%1").arg(i));
    }
    QString GetValue(TADRoot *, int index) override
    {
        static const char *const values[] = {"alma",   "korte",  "barack", "3.14", "befott",
                                             "ket hassutteto teton betoro betoro", "Yo! Ho! Yo! Ganxtaas!"};
        return index >= 0 && index < 7 ? QString::fromLatin1(values[index]) : QString();
    }
    void Describe(TFormatRec &rec) override
    {
        rec.Caption = QStringLiteral("Field%1").arg(rec.Index + 1);
        rec.Shown = true;
    }
};
} // namespace

void RegisterTestObjectPhraser()
{
    static std::once_flag once;
    std::call_once(once, [] { TADObjectPhraser::Register(std::make_unique<_TOP_TestObject>()); });
}

TADEBaseObjectFrame::TADEBaseObjectFrame(QWidget *parent) : QFrame(parent), m_dataFont(font()), m_nameFont(font())
{
    RegisterStandardPhrasers();
    RegisterTestObjectPhraser();
}

TADEBaseObjectFrame::~TADEBaseObjectFrame()
{
    FreeLines();
}

void TADEBaseObjectFrame::SetObject(TADRoot *obj)
{
    if (obj == m_object)
        return;
    std::unique_ptr<TADRoot> oldTest;
    if (m_testObject && obj != m_testObject.get())
        oldTest = std::move(m_testObject);
    m_object = obj;
    m_phraser = nullptr;
    FreeLines();
    if (obj)
        m_phraser = TADObjectPhraser::FindPhraser(&obj->ClassType());
    BuildLines();
    RefreshValues();
}

void TADEBaseObjectFrame::SetShowTestData(bool on)
{
    if (on == ShowTestData())
        return;
    if (on) {
        auto test = std::make_unique<_TTestObject>();
        TADRoot *raw = test.get();
        m_testObject = std::move(test);
        m_object = nullptr;
        SetObject(raw);
    } else {
        SetObject(nullptr);
    }
}

void TADEBaseObjectFrame::FreeLines()
{
    for (Line &l : m_lines) {
        delete l.Name;
        delete l.Value;
    }
    m_lines.clear();
    m_built = false;
}

void TADEBaseObjectFrame::BuildLines()
{
    FreeLines();
    if (!m_phraser)
        return;
    for (int i = 0; i < m_phraser->NameCount(); ++i) {
        Line line;
        m_phraser->DescribeIndex(i, line.Rec);
        if (line.Rec.Shown) {
            line.Name = new QLabel(this);
            line.Name->setFont(m_nameFont);
            line.Value = new QLabel(this);
            line.Value->setFont(m_dataFont);
            line.Value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            line.Name->show();
            line.Value->show();
        }
        m_lines << line;
    }
    Realign();
    m_built = true;
}

void TADEBaseObjectFrame::RefreshValues()
{
    if (!m_built)
        return;
    for (Line &l : m_lines) {
        if (!l.Name)
            continue;
        l.Name->setText(l.Rec.Caption);
        l.Value->setText(m_phraser->GetValue(m_object, l.Rec.Index));
    }
}

void TADEBaseObjectFrame::RefreshNames()
{
    if (!m_phraser)
        return;
    for (Line &l : m_lines)
        m_phraser->DescribeIndex(l.Rec.Index, l.Rec);
    RefreshValues();
}

void TADEBaseObjectFrame::SetDataFont(const QFont &f)
{
    m_dataFont = f;
    for (Line &l : m_lines)
        if (l.Value)
            l.Value->setFont(f);
}

void TADEBaseObjectFrame::SetNameFont(const QFont &f)
{
    m_nameFont = f;
    for (Line &l : m_lines)
        if (l.Name)
            l.Name->setFont(f);
}

void TADEBaseObjectFrame::SetAlignInfo(const TAlignInfo &info)
{
    m_align = info;
    Realign();
}

void TADEBaseObjectFrame::SetAlignMode(int mode)
{
    m_alignMode = mode;
    Realign();
}

void TADEBaseObjectFrame::Realign()
{
    int k = 0;
    int needed = 0;
    for (Line &l : m_lines) {
        if (!l.Name)
            continue;
        l.Name->setGeometry(m_align.HSpace, k * m_align.NameHeight + m_align.VSpace, m_align.NameWidth, m_align.NameHeight);
        const int left = l.Name->width() + 2 * m_align.HSpace;
        // The frame is as wide as its longest value needs: a value is never cut.
        needed = std::max(needed, left + l.Value->sizeHint().width() + 2 * m_align.HSpace + 20);
        l.Value->setGeometry(left, k * m_align.DataHeight + m_align.VSpace,
                             std::max(0, width() - 2 * m_align.HSpace - left - 20), m_align.DataHeight);
        ++k;
    }
    if (needed > minimumWidth())
        setMinimumWidth(needed);
}

void TADEBaseObjectFrame::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    Realign();
}

} // namespace ade
