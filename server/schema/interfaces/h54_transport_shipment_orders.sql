-- The shipment orders of transport requests: who issued them, and their approval (date
-- and worker, null while not approved). The number is the server's unless the flag below
-- lets the user type it. An approved demo shipment order beside the open one.
ALTER TABLE transportation_req_shipm_order ADD COLUMN record_create_user_id INTEGER;
ALTER TABLE transportation_req_shipm_order ADD COLUMN record_signature_date DATE;
ALTER TABLE transportation_req_shipm_order ADD COLUMN record_signature_user_id INTEGER;

UPDATE transportation_req_shipm_order SET record_create_user_id = 2 WHERE record_create_user_id IS NULL;

INSERT INTO system_params (code, params_type, flag, description)
SELECT 'transportation_req_shipm_order_manual_number', 'F', NULL, 'Szállítólevél szám kézi megadása'
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = 'transportation_req_shipm_order_manual_number');

INSERT INTO transportation_req_shipm_order (shipment_order_id, shipment_order_no, transporter, record_create_date,
    record_create_user_id, record_signature_date, record_signature_user_id)
VALUES (41161, 'SZL-41161', 9701, datetime('now', '-12 day'), 2, datetime('now', '-11 day'), 2);

INSERT INTO transportation_request (id, guid, deleted, ncar_basic_data_id, tmp_vin_number, tmp_model, status_id,
    usr_id, request_date, transport_date_begin, transport_date_end, transport_from, transport_to,
    tmp_transport_from, tmp_transport_to, transport_from_addr, transport_to_addr, transporter, payer, price_netto,
    currency_id, rate, memo, shipment_order_id, priority)
VALUES
    (41161, 'TR41161-0000-4000-8000-000000041161', NULL, NULL, 'WF0AXXGCDA1K41161', 'Focus', 3, 2,
     date('now', '-13 day'), date('now', '-10 day'), date('now', '-9 day'), 9701, 19501, NULL, NULL, NULL, 19501,
     9701, 19501, 36000, 1, 1, 'Győrből Siófokra', 41161, NULL),
    (41162, 'TR41162-0000-4000-8000-000000041162', NULL, NULL, 'WF0FXXWPMF1K41162', 'Puma', 3, 2,
     date('now', '-13 day'), date('now', '-10 day'), date('now', '-9 day'), 9701, 19502, NULL, NULL, NULL, 19502,
     9701, 19502, 41000, 1, 1, NULL, 41161, NULL);
