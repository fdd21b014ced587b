-- The partner card's further fields: the installation shows the birth and mother's
-- names, fax, contractor licence, tax identification and business licence numbers;
-- the invoice transmission types the card offers; the shipment-note file formats;
-- users allowed to change a partner's name; the card's sub-pages the demo shows.

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (910401, 100, 'customer_birth_name_enabled', 'F', 'y', NULL, NULL, 'Születési név'),
    (910402, 100, 'customer_mother_name_enabled', 'F', 'y', NULL, NULL, 'Anyja neve'),
    (910403, 100, 'customer_telefax_enabled', 'F', 'y', NULL, NULL, 'Telefax'),
    (910404, 100, 'customer_contractor_license_number_enabled', 'F', 'y', NULL, NULL, 'Vállalkozói igazolvány szám'),
    (910405, 100, 'customer_tax_identification_number_enabled', 'F', 'y', NULL, NULL, 'Adóazonosító jel'),
    (910406, 100, 'customer_business_license_number_enabled', 'F', 'y', NULL, NULL, 'Működési engedély szám'),
    (910410, 100, 'customer_visible_frames_types', 'F', 'y', NULL, NULL, 'Partner: partner csoportok'),
    (910411, 100, 'customer_visible_frames_links', 'F', 'y', NULL, NULL, 'Partner: kapcsolatok'),
    (910412, 100, 'customer_visible_frames_csi', 'F', 'y', NULL, NULL, 'Partner: ügyfél elégedettség'),
    (910413, 100, 'customer_visible_frames_manager', 'F', 'y', NULL, NULL, 'Partner: ügyintéző'),
    (910414, 100, 'customer_visible_frames_address', 'F', 'y', NULL, NULL, 'Partner: egyéb címek'),
    (910415, 100, 'customer_visible_frames_activity', 'F', 'y', NULL, NULL, 'Partner: tevékenységi körök'),
    (910416, 100, 'customer_visible_frames_tasks', 'F', 'y', NULL, NULL, 'Partner: feladatok'),
    (910417, 100, 'customer_visible_frames_bids', 'F', 'y', NULL, NULL, 'Partner: árajánlatok'),
    (910418, 100, 'customer_visible_frames_sales', 'F', 'y', NULL, NULL, 'Partner: vásárlások'),
    (910419, 100, 'customer_visible_frames_car_park', 'F', 'y', NULL, NULL, 'Partner: autó park'),
    (910420, 100, 'customer_visible_frames_car_park_own', 'F', 'y', NULL, NULL, 'Partner: autó park (saját)'),
    (910421, 100, 'customer_visible_frames_customer_origin', 'F', 'y', NULL, NULL, 'Partner: partner eredete'),
    (910422, 100, 'customer_visible_frames_accounts', 'F', 'y', NULL, NULL, 'Partner: egyenlegek');

INSERT INTO code_list VALUES ('inv_transmission_types', 11, 'print', 'Nyomtatva', NULL);
INSERT INTO code_list VALUES ('inv_transmission_types', 12, 'invoice_notification', 'Számla értesítés emailben', NULL);
INSERT INTO code_list VALUES ('inv_transmission_types', 13, 'qiro_to_qiro', 'QIRO - QIRO küldés', NULL);
INSERT INTO code_list VALUES ('file_format', 11, 'SZL_XML', 'Szállítólevél XML', NULL);
INSERT INTO code_list VALUES ('file_format', 12, 'SZL_CSV', 'Szállítólevél CSV', NULL);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('customer_name_edit', 'Partner nevének módosítása');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'customer_name_edit');
-- The partner's balances on the card.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('account_query_customer', 'Vevő folyószámla lekérdezés');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('account_query_supplier', 'Szállító folyószámla lekérdezés');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'account_query_customer');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'account_query_supplier');
