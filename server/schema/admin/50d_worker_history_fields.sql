-- The worker history keeps every field of the record the change history offers: the
-- limits of used-vehicle sales, the skill, signature and sector, and the task calendar's
-- day. The record's columns are all there by now (the sector comes with the CRM), so the
-- triggers are made again with them.
ALTER TABLE cus_link_history ADD COLUMN ugk_max_discount_percent NUMBER(6,2);
ALTER TABLE cus_link_history ADD COLUMN ugk_max_reserving_day INTEGER;
ALTER TABLE cus_link_history ADD COLUMN skill_id INTEGER;
ALTER TABLE cus_link_history ADD COLUMN signature_id INTEGER;
ALTER TABLE cus_link_history ADD COLUMN agazat_id INTEGER;
ALTER TABLE cus_link_history ADD COLUMN starttime VARCHAR2(5);
ALTER TABLE cus_link_history ADD COLUMN endtime VARCHAR2(5);
ALTER TABLE cus_link_history ADD COLUMN timescale INTEGER;

DROP TRIGGER cus_link_history_ins;
CREATE TRIGGER cus_link_history_ins AFTER INSERT ON cus_link
BEGIN
    INSERT INTO cus_link_history (cus_link_id, record_modify_date, record_modify_user_name, record_modify_site_code,
        record_create_date, record_create_user_name, record_create_site_code, title_id, name, postcode, city, address,
        phone, mobile, fax, email, position, bertype, hourber, teljber, min_margin, max_deadline, max_discount,
        serial_cardcode, begin_state, end_state, enabled, deleted, person_number, ugk_max_discount_percent,
        ugk_max_reserving_day, skill_id, signature_id, agazat_id, starttime, endtime, timescale)
    VALUES (NEW.cus_link_id, NEW.record_modify_date, NEW.record_modify_user_name, NEW.record_modify_site_code,
        NEW.record_modify_date, NEW.record_modify_user_name, NEW.record_modify_site_code, NEW.cus_title_id,
        NEW.cus_link_name, NEW.cus_link_postcode, NEW.cus_link_city, NEW.cus_link_address, NEW.phone, NEW.pmobil,
        NEW.pfax, NEW.e_mail, NEW.position, NEW.bertype, NEW.hourber, NEW.teljber, NEW.min_margin, NEW.max_deadline,
        NEW.max_discount, NEW.serial_cardcode, NEW.begin_state, NEW.end_state, NEW.enabled, NEW.deleted,
        NEW.person_number, NEW.ugk_max_discount_percent, NEW.ugk_max_reserving_day, NEW.skill_id, NEW.signature_id,
        NEW.agazat_id, NEW.starttime, NEW.endtime, NEW.timescale);
END;

DROP TRIGGER cus_link_history_upd;
CREATE TRIGGER cus_link_history_upd AFTER UPDATE ON cus_link
BEGIN
    INSERT INTO cus_link_history (cus_link_id, record_modify_date, record_modify_user_name, record_modify_site_code,
        record_create_date, record_create_user_name, record_create_site_code, title_id, name, postcode, city, address,
        phone, mobile, fax, email, position, bertype, hourber, teljber, min_margin, max_deadline, max_discount,
        serial_cardcode, begin_state, end_state, enabled, deleted, person_number, ugk_max_discount_percent,
        ugk_max_reserving_day, skill_id, signature_id, agazat_id, starttime, endtime, timescale)
    SELECT NEW.cus_link_id, NEW.record_modify_date, NEW.record_modify_user_name, NEW.record_modify_site_code,
        h.record_create_date, h.record_create_user_name, h.record_create_site_code, NEW.cus_title_id,
        NEW.cus_link_name, NEW.cus_link_postcode, NEW.cus_link_city, NEW.cus_link_address, NEW.phone, NEW.pmobil,
        NEW.pfax, NEW.e_mail, NEW.position, NEW.bertype, NEW.hourber, NEW.teljber, NEW.min_margin, NEW.max_deadline,
        NEW.max_discount, NEW.serial_cardcode, NEW.begin_state, NEW.end_state, NEW.enabled, NEW.deleted,
        NEW.person_number, NEW.ugk_max_discount_percent, NEW.ugk_max_reserving_day, NEW.skill_id, NEW.signature_id,
        NEW.agazat_id, NEW.starttime, NEW.endtime, NEW.timescale
    FROM (SELECT NULL AS dummy) d
    LEFT JOIN (SELECT record_create_date, record_create_user_name, record_create_site_code FROM cus_link_history
               WHERE cus_link_id = NEW.cus_link_id ORDER BY id LIMIT 1) h ON 1 = 1;
END;
