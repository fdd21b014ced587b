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
