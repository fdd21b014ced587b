-- The periods a worker is employed in (one may leave and come back): the DCAA report's
-- direct workers are the workers of a group with a work type valid on the period's last
-- day. An open end runs to the last day of 2999.
CREATE TABLE cus_link_validity_dates (
    validity_id INTEGER PRIMARY KEY,
    cus_link_id INTEGER NOT NULL,
    valid_from  DATE NOT NULL,
    valid_to    DATE,
    deleted     VARCHAR2(1)
);
CREATE INDEX cus_link_validity_worker ON cus_link_validity_dates (cus_link_id);

-- The demo's mechanics work in the workshop since they joined; the duplicate record of
-- Szabó István left when the two were merged.
UPDATE custype SET worktype_id = 1 WHERE custype_id = 20;
INSERT INTO cus_link_validity_dates (validity_id, cus_link_id, valid_from, valid_to, deleted) VALUES
    (1, 4, '2021-09-01 00:00:00', NULL, NULL),
    (2, 6, '2017-04-03 00:00:00', NULL, NULL),
    (3, 7, '2017-04-03 00:00:00', '2019-12-31 00:00:00', NULL);
