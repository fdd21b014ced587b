-- Task dossiers: a dossier groups the tasks of one matter with a subject, notes, a
-- status and the links of a task (customer, customer type, make and models, typed
-- model, linked file), and carries numbered custom data rows that can be deleted and
-- restored. Three demo dossiers: one with open tasks, one free to change, one closed.

ALTER TABLE task_file ADD COLUMN task_file_status_id INTEGER;
ALTER TABLE task_file ADD COLUMN usr_id INTEGER;
ALTER TABLE task_file ADD COLUMN registration_date DATE;
ALTER TABLE task_file ADD COLUMN lastmod_date DATE;
ALTER TABLE task_file ADD COLUMN notes VARCHAR2(2000);
ALTER TABLE task_file ADD COLUMN link_cus_type INTEGER;
ALTER TABLE task_file ADD COLUMN link_brand INTEGER;
ALTER TABLE task_file ADD COLUMN link_model VARCHAR2(200);
ALTER TABLE task_file ADD COLUMN link_ncartype VARCHAR2(100);
ALTER TABLE task_file ADD COLUMN link_design VARCHAR2(100);
ALTER TABLE task_file ADD COLUMN link_cartypedesc VARCHAR2(100);
ALTER TABLE task_file ADD COLUMN link_action INTEGER;
ALTER TABLE task_file ADD COLUMN link_newcar VARCHAR2(40);
ALTER TABLE task_file ADD COLUMN link_file VARCHAR2(400);

ALTER TABLE task_file_user_datas ADD COLUMN deleted VARCHAR2(1);

INSERT INTO task_file (task_file_guid, subject, link_customer, task_file_status_id, usr_id, registration_date,
                       lastmod_date, notes, link_cus_type, link_brand, link_model, link_cartypedesc, link_file)
VALUES ('8F3A1C2E5B7D4E60A1B2C3D4E5F60718', 'Dunakanyar Flotta: 2027-es flottacsere', 2, 1, 11,
        datetime('now', '-20 days'), datetime('now', '-2 days'), NULL, 3, 1, 'Focus,Kuga', 'Kuga 2.5 PHEV Titanium',
        'ajanlatok/dunakanyar_flotta_2027.pdf'),
       ('1D2C3B4A59687766554433221100FFEE', 'Kovács János: garanciális javítás utóélete', 1, 1, 11,
        datetime('now', '-7 days'), datetime('now', '-7 days'), NULL, 1, 2, 'Ceed', NULL, NULL),
       ('A0B1C2D3E4F5061728394A5B6C7D8E9F', 'Tiszai Adóraktár: 2026-os szervizszerződés', 5, 2, 1,
        datetime('now', '-90 days'), datetime('now', '-30 days'), NULL, 2, 3, 'CX-5', NULL, NULL);

-- The fleet dossier holds the offer's tasks (two of them still open).
UPDATE task SET task_file_guid = '8F3A1C2E5B7D4E60A1B2C3D4E5F60718' WHERE task_id IN (2, 3, 4);

INSERT INTO task_file_user_datas (task_file_user_data_id, task_file_guid, order_no, user_data_type_id, data_str,
                                  deleted)
VALUES (1, '8F3A1C2E5B7D4E60A1B2C3D4E5F60718', 1, 1, 'Flottabővítés 12 autóval', NULL),
       (2, '8F3A1C2E5B7D4E60A1B2C3D4E5F60718', 2, 2, 'Vállalkozó', NULL),
       (3, '8F3A1C2E5B7D4E60A1B2C3D4E5F60718', 3, 1, 'Kisbuszok is érdeklik', 'y'),
       (4, '1D2C3B4A59687766554433221100FFEE', 1, 1, 'Hosszabbított garancia', NULL);
