-- The posting window: the fixed titles of the invoice directions (a posting line carrying
-- its direction's fixed title needs no VAT code when the invoice is booked).

CREATE TABLE IF NOT EXISTS fix_jogcimek (
    kod TEXT PRIMARY KEY,
    k_jogc_id TEXT,
    megnevezes TEXT
);
INSERT OR IGNORE INTO fix_jogcimek (kod, k_jogc_id, megnevezes) VALUES
    ('SV', '311001', 'Vevő követelés (kimenő számla)'),
    ('SS', '454001', 'Szállítói kötelezettség (bejövő számla)');

-- Bookings begun and not finished, per document: a booking the server's check refused
-- leaves its mark until the booking succeeds or the accountant withdraws it on closing.
CREATE TABLE IF NOT EXISTS konyv_folyamat (
    biz_tipus TEXT NOT NULL,
    biz_id TEXT NOT NULL,
    k_ugyi_id INTEGER,
    kezdet DATE,
    PRIMARY KEY (biz_tipus, biz_id)
);
