-- Sales plans per year and business line with the users' shares, and the costs of the
-- advertising media (the contact sources).

CREATE TABLE sales_plan (
    period    DATE NOT NULL,
    agazat_id INTEGER,
    brand_id  INTEGER,
    q_1 INTEGER, q_2 INTEGER, q_3 INTEGER, q_4 INTEGER, q_5 INTEGER, q_6 INTEGER,
    q_7 INTEGER, q_8 INTEGER, q_9 INTEGER, q_10 INTEGER, q_11 INTEGER, q_12 INTEGER
);
INSERT INTO sales_plan VALUES ('2026-01-01 00:00:00', 1, NULL, 10, 12, 15, 15, 14, 12, 8, 8, 14, 16, 15, 20);
INSERT INTO sales_plan VALUES ('2026-01-01 00:00:00', 2, NULL, 40, 40, 45, 50, 50, 45, 35, 35, 45, 50, 55, 40);

CREATE TABLE sales_usr_divide (
    usr_id           INTEGER NOT NULL,
    period           DATE NOT NULL,
    agazat_id        INTEGER,
    tasktype_type_id INTEGER,
    quota            NUMBER,
    prev_fact        NUMBER,
    prev_fact_period DATE
);
INSERT INTO sales_usr_divide (usr_id, period, agazat_id, quota) VALUES (2, '2026-01-01 00:00:00', 1, 60);

CREATE TABLE media_cost (
    media_cost_id INTEGER PRIMARY KEY,
    media_id      INTEGER NOT NULL,
    description   VARCHAR2(200),
    perform_date  DATE,
    cost          NUMBER
);
INSERT INTO qiro_sequences (name, value) VALUES ('MEDIA_COST_SEQ', 100);
INSERT INTO media_cost VALUES (1, 2, 'Megyei napilap, tavaszi akció', '2026-03-05 00:00:00', 180000);
INSERT INTO media_cost VALUES (2, 1, 'Weboldal hirdetés', '2026-04-01 00:00:00', 95000);
