-- The labour and parts figures of repair orders that the weekly service report sums by
-- the kind of payment (P paid, W warranty, I internal); the stand-in's source for them.
CREATE TABLE service_week_labour (
    wkf_id    INTEGER NOT NULL,
    pay_kind  VARCHAR2(1) NOT NULL,
    hours     NUMBER(12,2) NOT NULL,
    parts_net NUMBER(16,2) NOT NULL DEFAULT 0,
    PRIMARY KEY (wkf_id, pay_kind)
);
INSERT INTO service_week_labour (wkf_id, pay_kind, hours, parts_net) VALUES
    (1, 'P', 2.5, 48600), (1, 'W', 1.0, 12900), (2, 'I', 0.5, 0);
