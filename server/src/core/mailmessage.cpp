/*
 * Turns the raw bytes of a message into a MailMessage by letting GMime parse them into a tree and
 * walking that tree once. DecodeMailMessage reads the head fields itself, then hands visitPart a
 * Walk that carries the result and a counter for nameless parts. visitPart makes a part the plain
 * body, the HTML body or an attachment, whose bytes writeOut produces. Strings and bytes are
 * copied into Qt types before the GMime objects are released.
 */
#include "mailmessage.h"

// GLib names a member "signals", which Qt keeps as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

#include <mutex>

namespace qiro::server {

namespace {

void ensureGMime()
{
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

QString fromGChars(char *text)
{
    const QString out = QString::fromUtf8(text);
    g_free(text);
    return out;
}

// With decodedContent a part's transfer encoding is undone and its headers are left out; otherwise
// the object is written with its headers, as an .eml file needs. The charset is not converted, so
// attached text keeps the sender's bytes.
QByteArray writeOut(GMimeObject *object, bool decodedContent)
{
    GMimeStream *memory = g_mime_stream_mem_new();
    if (decodedContent && GMIME_IS_PART(object)) {
        if (GMimeDataWrapper *content = g_mime_part_get_content(GMIME_PART(object)))
            g_mime_data_wrapper_write_to_stream(content, memory);
    } else {
        g_mime_object_write_to_stream(object, nullptr, memory);
    }
    // The array belongs to the stream, so it is copied before the unref.
    GByteArray *bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory));
    QByteArray out(reinterpret_cast<const char *>(bytes->data), qsizetype(bytes->len));
    g_object_unref(memory);
    return out;
}

struct Walk
{
    MailMessage *message;
    // One counter serves both kinds of made-up name: a forwarded message without a subject and
    // then a nameless PNG image become message1.eml and part2.png.
    int unnamed = 0;
};

void visitPart(GMimeObject *, GMimeObject *part, gpointer data)
{
    auto *walk = static_cast<Walk *>(data);
    MailMessage &m = *walk->message;
    if (GMIME_IS_MESSAGE_PART(part)) {
        // A forwarded message travels on as a message file of its own.
        GMimeMessage *inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(part));
        if (!inner)
            return;
        const char *subject = g_mime_message_get_subject(inner);
        QString name = QString::fromUtf8(subject ? subject : "").trimmed();
        if (name.isEmpty())
            name = QStringLiteral("message%1").arg(++walk->unnamed);
        m.attachments.append({name + QStringLiteral(".eml"), writeOut(GMIME_OBJECT(inner), false)});
        return;
    }
    if (!GMIME_IS_PART(part))
        return; // a multipart container: its parts come one by one
    GMimePart *leaf = GMIME_PART(part);
    GMimeContentType *type = g_mime_object_get_content_type(part);
    const bool plain = type && g_mime_content_type_is_type(type, "text", "plain");
    const bool html = type && g_mime_content_type_is_type(type, "text", "html");
    const char *fileName = g_mime_part_get_filename(leaf);
    if (!g_mime_part_is_attachment(leaf) && GMIME_IS_TEXT_PART(part)) {
        // Only the first nameless plain part with text becomes the body; a second one falls
        // through and is attached as, say, part1.plain.
        if (plain && m.bodyText.isEmpty() && !fileName) {
            m.bodyText = fromGChars(g_mime_text_part_get_text(GMIME_TEXT_PART(part)));
            return;
        }
        if (html && m.bodyHtml.isEmpty() && !fileName) {
            m.bodyHtml = fromGChars(g_mime_text_part_get_text(GMIME_TEXT_PART(part)));
            return;
        }
    }
    QString name = QString::fromUtf8(fileName ? fileName : "");
    if (name.trimmed().isEmpty()) {
        const char *subtype = type ? g_mime_content_type_get_media_subtype(type) : nullptr;
        name = QStringLiteral("part%1.%2").arg(++walk->unnamed).arg(QString::fromLatin1(subtype ? subtype : "bin"));
    }
    m.attachments.append({name, writeOut(part, true)});
}

} // namespace

MailMessage DecodeMailMessage(const QByteArray &raw)
{
    ensureGMime();
    MailMessage out;
    GMimeStream *stream = g_mime_stream_mem_new_with_buffer(raw.constData(), size_t(raw.size()));
    GMimeParser *parser = g_mime_parser_new_with_stream(stream);
    // The parser holds its own reference to the stream, so this one can go at once.
    g_object_unref(stream);
    GMimeMessage *message = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    if (!message)
        return out;
    // Only the first sender is taken; a group has a name but no address.
    if (InternetAddressList *from = g_mime_message_get_from(message); from && internet_address_list_length(from) > 0) {
        InternetAddress *address = internet_address_list_get_address(from, 0);
        out.fromName = QString::fromUtf8(internet_address_get_name(address)).trimmed();
        if (INTERNET_ADDRESS_IS_MAILBOX(address))
            out.fromAddress =
                QString::fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address))).trimmed();
    }
    out.subject = QString::fromUtf8(g_mime_message_get_subject(message)).trimmed();
    if (GDateTime *date = g_mime_message_get_date(message))
        out.date = QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date)).toLocalTime();
    const bool hasMessageId = g_mime_message_get_message_id(message) != nullptr;
    // A subject alone is not enough: a sender address, a date or a message id must be there.
    out.looksLikeMail = !out.fromAddress.isEmpty() || out.date.isValid() || hasMessageId;
    Walk walk{&out};
    g_mime_message_foreach(message, &visitPart, &walk);
    g_object_unref(message);
    return out;
}

} // namespace qiro::server
