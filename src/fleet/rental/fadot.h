#pragma once
// The office documents of a rental contract ("Sablonok"), embedded in the lend window: the
// active templates of the rental group for the office package the frame uses, filled for
// the shown lend of the contract, and the documents already printed for the contract, any
// of which is made again from the record of its print.

#include <QWidget>

class QPushButton;
class QTabWidget;
class TDataSource;
class TZDBGrid;
class TZMemTable;
class TZOVChooser;
class TZOVLocalProvider;

namespace qiro::fleet {

class Tfa_dot : public QWidget
{
    Q_OBJECT
public:
    explicit Tfa_dot(QWidget *parent = nullptr);
    ~Tfa_dot() override;

    // The contract the frame works for; empty for a lend without a contract, when nothing
    // can be printed.
    void SetContractNumber(const QString &contractNumber);
    QString ContractNumber() const { return m_contractNumber; }
    // Reloads the shown page's list.
    void LoadPage();
    void PrintClick();
    void DotAdminClick();
    // The office application the templates are listed for (1 Microsoft, 2 OpenOffice).
    int Application() const;

    QTabWidget *pc_reports = nullptr;
    TZDBGrid *grid_printable = nullptr, *grid_printed = nullptr;
    TZMemTable *md_printable = nullptr, *md_printed = nullptr;
    QWidget *pnl_buttons = nullptr;
    QPushButton *btn_print = nullptr, *btn_dot_admin = nullptr;
    TZOVChooser *ZOVChooser = nullptr;
    TZOVLocalProvider *ZOVLocalProvider = nullptr;

private:
    void PageChanged(bool byUser);

    TDataSource *m_printable = nullptr, *m_printed = nullptr;
    QString m_contractNumber;
};

} // namespace qiro::fleet
