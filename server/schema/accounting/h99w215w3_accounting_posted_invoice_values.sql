-- The posted invoices' dimensions list the values of the booked invoice lines only, as the
-- kind's result does: a cash or bank document's number, or a line still waiting for
-- booking, is no posted invoice's.
CREATE VIEW lek_konyvelt_s AS
SELECT * FROM fkv_forgalom
WHERE bizonylattipus = 'S' AND kont_status = 'K' AND ki_javit IS NULL AND kit_javit IS NULL;
UPDATE dimenzio_leiro SET tablanev = 'LEK_KONYVELT_S' WHERE fo_tipus = '4' AND tablanev = 'FKV_FORGALOM';
UPDATE dimenzio_leiro SET where_table = 'LEK_KONYVELT_S' WHERE fo_tipus = '4' AND where_table = 'FKV_FORGALOM';
