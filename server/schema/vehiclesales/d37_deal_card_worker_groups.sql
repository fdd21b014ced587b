-- The worker groups the deal card chooses its ordering responsible from: the new-vehicle
-- ordering responsibles (code 11) and, on a used vehicle's deal, its buyers (code 14).
-- The demo's clerk orders new vehicles.
INSERT INTO custype (custype_id, code, description, custype_code, standard_flag) VALUES
    (37011, 'RFEL', 'Rendelésfelelősök', 11, 'D'),
    (37014, 'HBESZ', 'Használt jármű beszerzők', 14, 'D');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('CUSTYPE', 1, 37011, 'Rendelésfelelősök'), ('CUSTYPE', 2, 37011, 'Ordering responsibles'),
    ('CUSTYPE', 1, 37014, 'Használt jármű beszerzők'), ('CUSTYPE', 2, 37014, 'Used vehicle buyers');
INSERT INTO custype_link (custype_link_id, cus_link_id, custype_id) VALUES (37011, 2, 37011);
