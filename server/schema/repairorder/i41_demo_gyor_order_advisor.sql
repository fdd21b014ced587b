-- The demo's one repair order taken in at the Győr site was seeded with the Budapest adviser
-- (Kiss Anna, user 2) as its service adviser, so the Győr adviser (Nagy Béla, user 3), whose
-- site it is, was refused its changes ("A munkalapot másik munkafelvevő kezeli…"). It is his.
UPDATE workform SET advisor = 3 WHERE wkf_id = 12004 AND site_id = 2 AND advisor = 2;
