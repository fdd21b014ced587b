-- The reception kiosk: each service type's button (number 1 to 8 and two caption lines),
-- its ticket range per day, how late an appointment may still be met, the ticket's last
-- line and the promotion picture shown after a ticket.
ALTER TABLE zcfm_service_type ADD COLUMN button_text1 VARCHAR2(40);
ALTER TABLE zcfm_service_type ADD COLUMN button_text2 VARCHAR2(40);
ALTER TABLE zcfm_service_type ADD COLUMN button_id INTEGER;
ALTER TABLE zcfm_service_type ADD COLUMN first_ticket_num INTEGER;
ALTER TABLE zcfm_service_type ADD COLUMN last_ticket_num INTEGER;
ALTER TABLE zcfm_service_type ADD COLUMN schedule_start NUMBER;
ALTER TABLE zcfm_service_type ADD COLUMN schedule_end NUMBER;
ALTER TABLE zcfm_service_type ADD COLUMN late_inconme INTEGER;
ALTER TABLE zcfm_service_type ADD COLUMN min_free_time INTEGER;
ALTER TABLE zcfm_service_type ADD COLUMN ticket_bottom_text VARCHAR2(400);
ALTER TABLE zcfm_service_type ADD COLUMN advert_seconds INTEGER;
ALTER TABLE zcfm_service_type ADD COLUMN advert_file VARCHAR2(400);
UPDATE zcfm_service_type SET button_text1 = 'Szerviz', button_text2 = 'átvétel', button_id = 1, first_ticket_num = 1,
       last_ticket_num = 499, ticket_bottom_text = 'Köszönjük, hogy nálunk szervizel! Hívószámát a kijelzőn követheti.'
 WHERE service_type_id = 1;
UPDATE zcfm_service_type SET button_text1 = 'Alkatrész', button_text2 = 'kiadás', button_id = 2, first_ticket_num = 500,
       last_ticket_num = 999, ticket_bottom_text = 'Alkatrészpult: hétköznap 7:30-tól 17:00-ig.'
 WHERE service_type_id = 2;
INSERT OR IGNORE INTO system_params (code, params_type, str_value, description)
VALUES ('kiosk_welcome_label', 'S', 'Üdvözöljük márkaszervizünkben!', 'A kioszk üdvözlő szövege');
