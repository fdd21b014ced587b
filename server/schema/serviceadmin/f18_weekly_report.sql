-- The weekly service report: SERVICE_WEEK writes one row per day of the chosen week into
-- weekly_report, which the report window reads back with its total row.
CREATE TABLE weekly_report (
    adate                     DATE PRIMARY KEY,
    day                       VARCHAR2(20),
    bejel_ugyfelek            NUMBER,
    bejel_ugyfelek_elojegyzes NUMBER,
    elozetes_arajanlat        NUMBER,
    elozetes_atvizsgalas      NUMBER,
    ismetelt_javitasok        NUMBER,
    alkatresz_rendeles        NUMBER,
    azonnal_kielegitett       NUMBER,
    csomagolt                 NUMBER,
    elkeszult                 NUMBER,
    idore_elkeszult           NUMBER,
    idoben_kiszamlazva        NUMBER,
    szamla_magyarazva         NUMBER,
    jelenleti_ido             NUMBER,
    produktiv_ido             NUMBER,
    szamlazott_ora            NUMBER,
    belsobiz_gar_ora          NUMBER,
    belsobiz_gar_belso_ora    NUMBER,
    szamlazott_alkatresz      NUMBER,
    belsobiz_gar_alkatresz    NUMBER,
    szamlazott_munkadij       NUMBER,
    belsobiz_gar_munkadij     NUMBER,
    szamla_netto              NUMBER,
    belsobiz_gar              NUMBER
);
