#include "parts/common/tempvoucherform.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

namespace {

const char kTempHeadLockTable[] = "MOVE_TEMP_HEAD";

} // namespace

TTempVoucherForm::TTempVoucherForm(QWidget *owner) : TZForm(owner) {}

TTempVoucherForm::~TTempVoucherForm() = default;

QVariant TTempVoucherForm::rowValue(int position, const char *field) const
{
    const TField *f = m_items && m_items->Active() ? m_items->FindField(QLatin1String(field)) : nullptr;
    return position >= 0 && f ? m_items->ValueAt(position, f) : QVariant();
}

QVariant TTempVoucherForm::current(const char *field) const
{
    const int row = m_view ? m_view->FocusedRowIndex() : -1;
    if (!m_items || !m_items->Active() || row < 0 || row >= m_view->RowCount())
        return {};
    return rowValue(m_view->RowPosition(row), field);
}

bool TTempVoucherForm::lockHead(const QString &voucherNumber)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_locked = dm && temp_head_id > 0 &&
               dm->LockRecord(QString::fromLatin1(kTempHeadLockTable), temp_head_id, voucherNumber,
                              GetLangText(1003455, QStringLiteral("Számla rögzítése")));
    return m_locked;
}

void TTempVoucherForm::unlockHead()
{
    if (m_locked && temp_head_id > 0)
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->UnlockRecord(QString::fromLatin1(kTempHeadLockTable), temp_head_id);
    m_locked = false;
}

void TTempVoucherForm::closeWritten()
{
    m_closing = true;
    accept();
}

void TTempVoucherForm::done(int result)
{
    if (result != QDialog::Accepted && !m_closing && !m_asked) {
        if (!closeproc())
            return;
        m_asked = true;
    }
    unlockHead();
    if (m_items)
        m_items->Close();
    TZForm::done(result);
}
