-- The partner card's messages and attachments pages: the demo shows both (the
-- messages page also needs ZIZ or e-mail sending, the attachments page attachments).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (997901, 100, 'customer_visible_frames_messages', 'F', 'y', NULL, NULL, 'Partner: üzenetek'),
    (997902, 100, 'customer_visible_frames_attachments', 'F', 'y', NULL, NULL, 'Partner: mellékletek');

-- The card's data-protection statement rule and the phone checks at saving: off in the
-- demo, each switched on where an installation asks for it.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 997900 + p.n, 100, p.code, 'F', NULL, NULL, NULL, p.descr
  FROM (SELECT 3 n, 'cus_pdp_partner_recording_enabled_only_if_statement_exists' code,
               'Partner rögzítése csak adatkezelési nyilatkozattal' descr
        UNION ALL SELECT 4, 'cus_pdp_warning_partner_recording_if_statement_not_exists',
               'Figyelmeztetés nyilatkozat nélküli partner rögzítésekor'
        UNION ALL SELECT 5, 'cus_pdp_warning_selfemployed_as_company', 'Egyéni vállalkozó cégként kezelve'
        UNION ALL SELECT 6, 'cus_pdp_warning_company_as_person', 'Cég magánszemélyként kezelve'
        UNION ALL SELECT 7, 'cus_check_and_format_phone', 'Telefonszám ellenőrzése és formázása'
        UNION ALL SELECT 8, 'cus_check_and_format_mobil', 'Mobilszám ellenőrzése és formázása') p
 WHERE NOT EXISTS (SELECT 1 FROM system_params s WHERE s.code = p.code);
