-- The official fees a vehicle sale must carry: booking codes marked as official fees
-- (registration certificate, number plates, technical inspection), one of them listed but
-- not yet required of either kind (a required fee puts its lines on every vehicle invoice,
-- which asks for the fee's related booking codes first).
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               hatosagi_dij)
SELECT v.id, (SELECT min(booking_category_id) FROM booking_category), v.code, v.jogc, 2, v.descr, 'y' FROM (
    SELECT 20051 id, 'FORGE' code, 'HD01' jogc, 'Forgalmi engedély díja' descr UNION ALL
    SELECT 20052, 'RENDSZ', 'HD02', 'Rendszámtábla díja' UNION ALL
    SELECT 20053, 'MUSZV', 'HD03', 'Műszaki vizsga díja') v;
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INV_BOOKING_CODES', 1, 20051, 'Forgalmi engedély díja'), ('INV_BOOKING_CODES', 1, 20052, 'Rendszámtábla díja'),
    ('INV_BOOKING_CODES', 1, 20053, 'Műszaki vizsga díja');
INSERT INTO gk_hatosagi_dijak (book_id, ugk_flag, hgk_flag) VALUES (20051, NULL, NULL);
