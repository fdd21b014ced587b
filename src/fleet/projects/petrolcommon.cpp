/*
 * Restores and saves the place of windows built on TPetrolForm, and wraps texts by id, message
 * boxes, edit comparisons and buttons for other windows. The message routines form a chain: the
 * short-number calls add kMessageBase, the Fmt calls fill in the arguments with AdvFormat, and
 * AppMessageDlg shows the result. Both edit comparisons end in VariantsEqual. The window place
 * goes through the profile of Tdata_mod, read in the constructor and written in the destructor.
 */
#include "fleet/projects/petrolcommon.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zqsedit.h"
#include "fleet/core/numtotext.h"
#include "shell/datamod.h"

#include <QLineEdit>
#include <QPushButton>

namespace qiro::fleet {

namespace {

constexpr int kMessageBase = 1001210;
constexpr int kNumberWordsText = 1001201;
constexpr int kBadNumberWord = 1001394;

const char *const kPlaceKeys[] = {"WinTop", "WinLeft", "WinWidth", "WinHeight"};

// The variant comparison of the form base: numbers when both sides read as numbers.
bool VariantsEqual(const QVariant &a, const QVariant &b)
{
    bool okA = false, okB = false;
    const double x = a.toString().trimmed().toDouble(&okA);
    const double y = b.toString().trimmed().toDouble(&okB);
    if (okA && okB)
        return x == y;
    // With "007" and " 7 " both sides read as 7 and are equal. Here at least one side is no
    // number, so the untrimmed texts must match exactly: an empty edit equals a null value but not
    // 0.
    return a.toString() == b.toString();
}

class TPetNumTextTable : public TNumTextTable
{
public:
    void Load() override
    {
        LoadFromCommaText(GetTextById(kNumberWordsText), [](int index) {
            ShowTextMessageFmt(kBadNumberWord, {kNumberWordsText, index});
        });
    }
};

} // namespace

TPetrolForm::TPetrolForm(QWidget *owner, const QString &name, const QSize &designSize) : TZForm(owner)
{
    SetName(name);
    resize(designSize);
    try {
        Tdata_mod *dm = Tdata_mod::Instance();
        if (!dm)
            return;
        // A stored 0 or a missing entry keeps the designed value.
        int place[4] = {y(), x(), width(), height()};
        for (int i = 0; i < 4; ++i) {
            const int stored = dm->ProfileReadInteger(name, QLatin1String(kPlaceKeys[i]), place[i]);
            if (stored != 0)
                place[i] = stored;
            // The order is top, left, width, height, so move takes its pair swapped. Since each
            // value is applied as it is read, a failure at the third key still keeps the restored
            // top and left.
            if (i < 2)
                move(place[1], place[0]);
            else
                resize(place[2], place[3]);
        }
    } catch (...) {
        // A saved place that cannot be read leaves the window where it was designed.
    }
}

TPetrolForm::~TPetrolForm()
{
    try {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            // Same order as kPlaceKeys. The section is objectName(), so that must still be the
            // name given to the constructor, or the next window won't find its place.
            const int place[4] = {y(), x(), width(), height()};
            for (int i = 0; i < 4; ++i)
                dm->ProfileWriteInteger(objectName(), QLatin1String(kPlaceKeys[i]), place[i]);
        }
    } catch (...) {
        // Saving the place never stops the window from closing.
    }
}

QString GetTextById(int textId)
{
    return GetLangText(textId, QString());
}

void ShowTextMessage(int textId)
{
    AppMessageDlg(GetTextById(textId), mtInformation, mbOK);
}

void ShowTextMessageFmt(int textId, const QVariantList &args)
{
    AppMessageDlg(AdvFormat(GetTextById(textId), args), mtInformation, mbOK);
}

bool AskYesNoFmt(int textId, const QVariantList &args)
{
    return AppMessageDlg(AdvFormat(GetTextById(textId), args), mtConfirmation, TMsgDlgButtons(mbYes) | mbNo,
                         mbYes) == mrYes;
}

void ShowMessageByNumber(int number, const QVariantList &args)
{
    ShowTextMessageFmt(kMessageBase + number, args);
}

bool AskByNumber(int number, const QVariantList &args)
{
    // The -1 test comes first, so no box appears for it; number 6 asks text 1001216.
    return number == -1 || AskYesNoFmt(kMessageBase + number, args);
}

QChar BoolToYN(bool value)
{
    return value ? u'Y' : u'N';
}

bool YNToBool(QChar value)
{
    return value == u'Y';
}

bool EditValueEquals(QLineEdit *edit, const QVariant &value)
{
    if (auto *number = qobject_cast<TZCurrencyEdit *>(edit))
        return VariantsEqual(number->Value(), value);
    return VariantsEqual(edit->text(), value);
}

bool SmartEditValueEquals(TZSmartEdit *edit, const QVariant &value)
{
    return VariantsEqual(edit->Value(), value);
}

QPushButton *PetrolButton(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(GetLangText(0, QString::fromUtf8(caption)), parent);
    b->setObjectName(QLatin1String(name));
    // Qt makes push buttons in a dialog auto-default, so without this Enter could press one of
    // them unasked.
    b->setAutoDefault(false);
    return b;
}

void InstallPetrolNumberWords()
{
    SetNumTextTableClass([] { return std::make_unique<TPetNumTextTable>(); });
}

} // namespace qiro::fleet
