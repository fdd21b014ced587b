-- Default tax details of new vehicles by sector (4 sales of new vehicles, 5 used
-- vehicles) and vehicle class (0 passenger car, 1 light commercial vehicle): the
-- statistical number, the VAT code and the registration tax.
CREATE TABLE vhc_default_tax (
    agazat_id        INTEGER NOT NULL,
    vehicle_class_id INTEGER NOT NULL,
    agazat_name      VARCHAR2(60),
    class_name       VARCHAR2(60),
    ksh_id           INTEGER,
    tax_id           INTEGER,
    regtax_id        INTEGER,
    regtax_name      VARCHAR2(60),
    regtax_rate      NUMBER(8,4),
    PRIMARY KEY (agazat_id, vehicle_class_id)
);
INSERT INTO vhc_default_tax VALUES (4, 0, 'Új gépjármű értékesítés', 'Személygépkocsi', 11, 1, 41, 'Regisztrációs adó (M1)', 0);
INSERT INTO vhc_default_tax VALUES (4, 1, 'Új gépjármű értékesítés', 'Kishaszonjármű', 11, 1, 42, 'Regisztrációs adó (N1)', 0);
INSERT INTO vhc_default_tax VALUES (5, 0, 'Használt gépjármű értékesítés', 'Személygépkocsi', 11, 4, NULL, NULL, NULL);
