-- The worker groups the deal card chooses its ordering responsible from: the new-vehicle
-- ordering responsibles (code 11) and, on a used vehicle's deal, its buyers (code 14); and
-- its salesperson from: the new-vehicle salespeople (code 8) and, on a used vehicle's
-- deal, the used-vehicle salespeople (code 17). The demo's clerk orders new vehicles; its
-- salesperson sells both.
INSERT INTO custype (custype_id, code, description, custype_code, standard_flag) VALUES
    (37011, 'RFEL', 'Rendelésfelelősök', 11, 'D'),
    (37014, 'HBESZ', 'Használt jármű beszerzők', 14, 'D'),
    (37008, 'UJERT', 'Új jármű értékesítő', 8, 'D'),
    (37017, 'HERT', 'Használt jármű értékesítő', 17, 'D');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('CUSTYPE', 1, 37011, 'Rendelésfelelősök'), ('CUSTYPE', 2, 37011, 'Ordering responsibles'),
    ('CUSTYPE', 1, 37014, 'Használt jármű beszerzők'), ('CUSTYPE', 2, 37014, 'Used vehicle buyers'),
    ('CUSTYPE', 1, 37008, 'Új jármű értékesítő'), ('CUSTYPE', 2, 37008, 'New vehicle salespeople'),
    ('CUSTYPE', 1, 37017, 'Használt jármű értékesítő'), ('CUSTYPE', 2, 37017, 'Used vehicle salespeople');
INSERT INTO custype_link (custype_link_id, cus_link_id, custype_id) VALUES (37011, 2, 37011), (37008, 2, 37008),
    (37017, 2, 37017);
