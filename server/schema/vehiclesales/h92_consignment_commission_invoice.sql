-- The commission invoice of a consigned used vehicle: the booking code its one line is
-- written under (the consignment commission, 27 % VAT) and the prefix of the sales
-- invoices it is issued with, so that the demo's final invoice of a consigned vehicle
-- prepares its commission invoice.
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, in_out_flag, description, def_tax_id)
SELECT 22401, (SELECT min(booking_category_id) FROM booking_category), 'BIZJUT', 2, 'Bizományosi jutalék', 1
 WHERE NOT EXISTS (SELECT 1 FROM inv_booking_codes WHERE book_id = 22401);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INV_BOOKING_CODES', 1, 22401, 'Bizományosi jutalék');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT v.id, 100, v.code, v.kind, NULL, v.num, v.str, v.descr FROM (
    SELECT 22401 id, 'ucar_consig_bookingcode' code, 'N' kind, 22401 num, NULL str,
           'Bizományosi jutalékszámla jogcíme' descr UNION ALL
    SELECT 22402, 'ucar_consig_prefix', 'S', NULL, 'SZ', 'Bizományosi jutalékszámla előtagja') v
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = v.code);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('SYSTEM_PARAMS', 1, 22401, 'Bizományosi jutalékszámla jogcíme'),
    ('SYSTEM_PARAMS', 1, 22402, 'Bizományosi jutalékszámla előtagja');
