-- A saved query definition keeps the accounting user who saved it and when, as the load
-- dialog shows them beside the title.
ALTER TABLE rip_report ADD COLUMN k_ugyi_id INTEGER;
ALTER TABLE rip_report ADD COLUMN rogzites DATE;
ALTER TABLE rip_report ADD COLUMN modositas DATE;
DROP VIEW k_riport_fej;
CREATE VIEW k_riport_fej AS
SELECT r.riport_fej_id k_riportfej_id, r.title k_riport_cim, r.main_type fo_tipus, r.zentho_id, r.modosithato,
       r.user_id, r.k_ugyi_id, r.rogzites, r.modositas
FROM rip_report r;
