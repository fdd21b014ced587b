-- The transport-request register: the deal card's tab and the menu rows show while the
-- flag is on; an earlier, closed request of the demo vehicle (it keeps one open request).
INSERT INTO system_params (code, params_type, flag, description)
SELECT 'transportation_request_enabled', 'F', 'y', 'Szállítási kérések nyilvántartása'
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = 'transportation_request_enabled');
UPDATE system_params SET flag = 'y' WHERE code = 'transportation_request_enabled';

INSERT INTO transportation_request (id, guid, deleted, ncar_basic_data_id, status_id, usr_id, request_date,
    transport_date_begin, transport_date_end, transport_from, transport_to, transporter, payer, price_netto,
    currency_id, rate, memo)
VALUES (27401, 'TR27401-0000-4000-8000-000000027401', NULL, '3', 2, 2, date('now', '-20 day'), date('now', '-18 day'),
        date('now', '-17 day'), 19502, 19501, 9701, 19501, 41000, 1, 1, 'Bemutatóterembe');
