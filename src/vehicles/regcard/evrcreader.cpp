/*
 * Shows the card readers with their state, logs the dealings with the card service, and turns the
 * selected reader's card into hexadecimal text. The constructor loads the service, opens a
 * context, fills the list and then starts a thread that reports list changes. Each list entry
 * carries a pointer to a reader object, which has a watching thread of its own. Thread signals
 * arrive queued, so widgets and reader objects are touched in the window's thread only.
 * ReadRegistrationCard drives the sequence: construct, connect, read, disconnect, and show the
 * window if nothing was read.
 */
#include "vehicles/regcard/evrcreader.h"

#include "vehicles/regcard/evrcread.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QColor erGreen(0, 128, 0), erRed(255, 0, 0), erMaroon(128, 0, 0), erBlue(0, 0, 255), erPurple(128, 0, 128),
    erGrey(128, 128, 128);
// The item data under this role is a TReaderObject stored as a plain void pointer. The list does
// not own it, so whoever removes an item must delete the reader as well.
constexpr int erReaderRole = Qt::UserRole + 1;

QString erStateText(TCardState state)
{
    switch (state) {
    case csExclusive:
        return QStringLiteral("exclusive");
    case csShared:
        return QStringLiteral("shared");
    case csAvailable:
        return QStringLiteral("available");
    case csBadCard:
        return QStringLiteral("bad card");
    case csNoCard:
        return QStringLiteral("no card");
    case csUnknown:
        break;
    }
    return QStringLiteral("unknown");
}

QString erHexBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ')).toUpper();
}

// The card's bytes as characters; those that are no printable character show as dots.
QString erCharacters(const QByteArray &bytes)
{
    QString out;
    for (const char b : bytes)
        out += (uchar(b) >= 0x20 && uchar(b) < 0x7F) ? QChar::fromLatin1(b) : QChar(u'.');
    return out;
}

// Each reader: its name, and below it, indented, its card state and ATR.
class TReaderItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The painter is shared with the other items, so its pen is restored at the end.
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        const int line = option.fontMetrics.height();
        QRect top = option.rect.adjusted(2, 1, -2, 0);
        top.setHeight(line);
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        painter->drawText(top, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
        // An item without a reader pointer gets its name line only.
        const auto *reader = static_cast<const TReaderObject *>(index.data(erReaderRole).value<void *>());
        if (reader) {
            QString text;
            QColor colour = erGrey;
            switch (reader->CardState()) {
            case csExclusive:
            case csShared:
            case csAvailable:
                text = QStringLiteral("Card state = %1, ATR = %2").arg(erStateText(reader->CardState()), reader->Atr());
                colour = erGreen;
                break;
            default:
                text = QStringLiteral("Card state = ") + erStateText(reader->CardState());
                break;
            }
            painter->setPen(selected ? option.palette.highlightedText().color() : colour);
            painter->drawText(top.translated(16, line), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Room for the two lines that paint draws: with a 16 pixel font height the item is 36
        // high, and the text takes up pixels 1 to 33.
        size.setHeight(option.fontMetrics.height() * 2 + 4);
        return size;
    }
};

} // namespace

TevrcReaderForm::TevrcReaderForm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("evrcReaderForm"));
    setWindowTitle(QStringLiteral("eVRC"));
    resize(560, 420);
    auto *layout = new QVBoxLayout(this);
    ReaderListBox = new QListWidget(this);
    ReaderListBox->setObjectName(QStringLiteral("ReaderListBox"));
    ReaderListBox->setItemDelegate(new TReaderItemDelegate(ReaderListBox));
    ReaderListBox->setMaximumHeight(120);
    Log = new QTextEdit(this);
    Log->setObjectName(QStringLiteral("Log"));
    Log->setReadOnly(true);
    auto *close = new QPushButton(QStringLiteral("OK"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ReaderListBox);
    layout->addWidget(Log, 1);
    layout->addWidget(close, 0, Qt::AlignRight);

    // A failed load does not stop the construction. The binding then answers each call with an
    // error code, so the steps below log their failures and the window can still show them.
    if (m_binding.Initialise() == 0)
        AddLog({{QStringLiteral("Winscard.dll successfully loaded."), erGreen, true}});
    else
        AddLog({{QStringLiteral("Cannot access Winscard.dll."), erRed, true}});
    const pcsc::LONG rc = m_binding.EstablishContext(pcsc::SCOPE_SYSTEM, m_context);
    m_hasContext = TPCSCRaw::Succeeded(rc);
    if (m_hasContext)
        AddLog({{QStringLiteral("SCardEstablishContext succeeded."), erGreen, true}});
    else
        logError(QStringLiteral("SCardEstablishContext"), rc);
    // The list is filled here directly, not by the thread's first signal, because
    // ReadRegistrationCard connects right after construction, before an event loop has run.
    RefreshReaderList();
    m_listThread = std::make_unique<TReaderListThread>(&m_binding);
    // The signal is emitted in the watching thread while RefreshReaderList changes widgets, so the
    // call has to be queued to the window's thread.
    connect(m_listThread.get(), &TStateWatchThread::StateChanged, this, [this] { RefreshReaderList(); },
            Qt::QueuedConnection);
    // The thread object exists even when it is not started, so the destructor can call Stop on it
    // in either case.
    if (m_binding.Initialised())
        m_listThread->start();
}

TevrcReaderForm::~TevrcReaderForm()
{
    // The threads are stopped (their waits cancelled) before the binding goes.
    m_listThread->Stop();
    // Deleting a reader stops its own watching thread, which still calls into the binding. This
    // must therefore come before Finalise unloads the library.
    for (int i = ReaderListBox->count() - 1; i >= 0; --i)
        delete static_cast<TReaderObject *>(ReaderListBox->item(i)->data(erReaderRole).value<void *>());
    // The items still hold the pointers just deleted, so they go before anything can paint them.
    ReaderListBox->clear();
    if (m_hasContext) {
        m_binding.Cancel(m_context);
        m_binding.ReleaseContext(m_context);
    }
    // The thread object keeps a pointer to the binding and its destructor calls Stop once more, so
    // it is destroyed while the binding is still usable.
    m_listThread.reset();
    m_binding.Finalise();
}

void TevrcReaderForm::AddLog(const std::vector<Piece> &pieces)
{
    // A cursor of its own leaves the user's selection in the log alone. A new block is begun only
    // when there is text already, so the log does not start with a blank line.
    QTextCursor cursor(Log->document());
    cursor.movePosition(QTextCursor::End);
    if (!Log->document()->isEmpty())
        cursor.insertBlock();
    for (const Piece &piece : pieces) {
        QTextCharFormat format;
        format.setForeground(piece.colour);
        format.setFontWeight(piece.bold ? QFont::Bold : QFont::Normal);
        cursor.insertText(piece.text, format);
    }
}

void TevrcReaderForm::logError(const QString &what, pcsc::LONG rc)
{
    const quint32 code = quint32(rc);
    AddLog({{what + QStringLiteral(" failed with error code %1 ").arg(QString::number(code, 16).rightJustified(8, u'0').toUpper()),
             erRed, true},
            {QStringLiteral("(") + TPCSCRaw::ErrorName(code) + QStringLiteral(")."), Qt::black, false}});
}

void TevrcReaderForm::logCardState(TReaderObject *reader)
{
    AddLog({{QStringLiteral("Card State changed in ") + reader->ReaderName() + u' ', Qt::black, false},
            {erStateText(reader->CardState()), erBlue, true}});
    // The state lives in the reader object, not in the item's data, so the list does not notice
    // the change and must be told to repaint.
    ReaderListBox->viewport()->update();
}

// Finds a reader by the item's text, which is the reader name exactly as the service listed it;
// null if it is not listed.
TReaderObject *TevrcReaderForm::Reader(const QString &name) const
{
    for (int i = 0; i < ReaderListBox->count(); ++i)
        if (ReaderListBox->item(i)->text() == name)
            return static_cast<TReaderObject *>(ReaderListBox->item(i)->data(erReaderRole).value<void *>());
    return nullptr;
}

TReaderObject *TevrcReaderForm::SelectedReader() const
{
    QListWidgetItem *item = ReaderListBox->currentItem();
    return item ? static_cast<TReaderObject *>(item->data(erReaderRole).value<void *>()) : nullptr;
}

void TevrcReaderForm::RefreshReaderList()
{
    AddLog({{QStringLiteral("Reader list changed"), erMaroon, false}});
    QStringList names;
    pcsc::DWORD length = 0;
    // Without a buffer the call only reports the length needed; the second call fetches the names.
    pcsc::LONG rc = m_binding.ListReaders(m_context, nullptr, nullptr, length);
    QByteArray buffer;
    if (TPCSCRaw::Succeeded(rc)) {
        // The list may grow between the two calls; the service then says the buffer is short.
        buffer.resize(qsizetype(qMin<pcsc::DWORD>(length, 65536)));
        // Passed in as the buffer's capacity and returned as the length of the list, so it must
        // match the possibly capped buffer.
        length = pcsc::DWORD(buffer.size());
        rc = m_binding.ListReaders(m_context, nullptr, buffer.data(), length);
    }
    // The length is compared first because SplitMultiString reads up to it. A list that is too
    // long or not properly terminated is treated like a failed call.
    if (TPCSCRaw::Succeeded(rc) && (length > pcsc::DWORD(buffer.size()) ||
                                    SplitMultiString(buffer.constData(), qsizetype(length), names) != 0))
        rc = pcsc::LONG(pcsc::E_INSUFFICIENT_BUFFER);
    if (!TPCSCRaw::Succeeded(rc)) {
        // With no names the loop below removes every listed reader. That also covers the last
        // reader being unplugged, which the service reports as an error, not as an empty list.
        names.clear();
        logError(QStringLiteral("SCardListReaders"), rc);
    } else {
        AddLog({{QStringLiteral("SCardListReaders suceeded."), Qt::black, false}});
    }
    // Runs backwards because deleting an item moves the later rows up.
    for (int i = ReaderListBox->count() - 1; i >= 0; --i) {
        QListWidgetItem *item = ReaderListBox->item(i);
        if (names.contains(item->text()))
            continue;
        AddLog({{QStringLiteral("Reader removed: ") + item->text(), erMaroon, false}});
        delete static_cast<TReaderObject *>(item->data(erReaderRole).value<void *>());
        delete item;
    }
    // Readers already listed keep their object, and with it their watching thread and card
    // connection. A name that occurs twice in the list is added once.
    for (const QString &name : std::as_const(names)) {
        if (Reader(name))
            continue;
        auto *reader = new TReaderObject(name, &m_binding);
        // The reader's thread is already running here, but its signals are queued, so none is
        // handled before this function is set. The captured window outlives the reader, which its
        // destructor deletes.
        reader->OnStateChange = [this](TReaderObject *r) { logCardState(r); };
        auto *item = new QListWidgetItem(name, ReaderListBox);
        item->setData(erReaderRole, QVariant::fromValue(static_cast<void *>(reader)));
        AddLog({{QStringLiteral("New reader found: ") + name, erMaroon, false}});
    }
    // Row -1 (nothing selected) and row 0 both end at the first reader, so SelectedReader has a
    // result whenever the list is not empty. A selection further down is kept.
    if (ReaderListBox->count() > 0 && ReaderListBox->currentRow() <= 0)
        ReaderListBox->setCurrentRow(0);
}

bool TevrcReaderForm::ConnectSelected(pcsc::DWORD shareMode)
{
    TReaderObject *reader = SelectedReader();
    if (!reader)
        return false;
    const pcsc::LONG rc = reader->Connect(m_context, shareMode);
    if (!TPCSCRaw::Succeeded(rc)) {
        logError(QStringLiteral("SCardConnect"), rc);
        return false;
    }
    return true;
}

void TevrcReaderForm::DisconnectSelected()
{
    if (TReaderObject *reader = SelectedReader())
        reader->Disconnect();
}

bool TevrcReaderForm::transmit(const QByteArray &command, QByteArray &response)
{
    AddLog({{QStringLiteral("Sending APDU to card: ") + erHexBytes(command), erPurple, true}});
    // A reader must be selected; ReadCard checks this before it starts reading.
    TReaderObject *reader = SelectedReader();
    unsigned char buffer[evrc::kResponseBufferSize] = {};
    // Holds the buffer's capacity before the call and the number of bytes received after it. The
    // longest answer ReadImage accepts is 32 data bytes and 2 status bytes.
    pcsc::DWORD length = sizeof buffer;
    const pcsc::LONG rc =
        reader->Transmit(reinterpret_cast<const unsigned char *>(command.constData()), pcsc::DWORD(command.size()),
                         buffer, length);
    if (!TPCSCRaw::Succeeded(rc)) {
        logError(QStringLiteral("SCardTransmit"), rc);
        return false;
    }
    AddLog({{QStringLiteral("SCardTransmit succeeded."), Qt::black, false}});
    // The service's answer never reaches past the buffer, whatever length it reports.
    if (length > sizeof buffer) {
        AddLog({{QStringLiteral("Card response of %1 bytes does not fit the buffer.").arg(length), erRed, true}});
        response.clear();
        return false;
    }
    response = QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(length));
    // The last two bytes are the status word: 90 00 is logged as 9000. What precedes them is data,
    // logged as hexadecimal and as characters.
    if (response.size() >= 2)
        AddLog({{QStringLiteral("Card response status word: ") + erHexBytes(response.right(2)).remove(u' '),
                 Qt::black, false}});
    if (response.size() > 2) {
        const QByteArray data = response.left(response.size() - 2);
        AddLog({{QStringLiteral("Card response data: ") + erHexBytes(data), Qt::black, false}});
        AddLog({{erCharacters(data), Qt::black, false}});
    }
    return true;
}

QString TevrcReaderForm::ReadCard()
{
    if (!SelectedReader())
        return {};
    QString why;
    const QByteArray image =
        evrc::ReadImage([this](const QByteArray &c, QByteArray &r) { return transmit(c, r); }, &why);
    if (image.isEmpty()) {
        // The reason is empty when transmit failed, because transmit has already logged the error.
        if (!why.isEmpty())
            AddLog({{why, erRed, true}});
        return {};
    }
    return evrc::HexText(image);
}

QString ReadRegistrationCard()
{
    TevrcReaderForm w(QApplication::activeWindow());
    QString result;
    // Connecting and reading run without returning to the event loop, so list and card changes
    // reported meanwhile are handled only if exec runs below. The selected reader therefore cannot
    // be deleted during the read.
    if (w.ConnectSelected(pcsc::SHARE_SHARED))
        result = w.ReadCard();
    // Called even if the connect failed, as Disconnect does nothing without a card handle. The
    // card is released before the window may stay open.
    w.DisconnectSelected();
    if (result.isEmpty())
        w.exec();
    return result;
}
