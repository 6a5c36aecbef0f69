-- Chapters under their five group headings, client-needs categories, and the lookup of
-- nursing-process steps and client-needs names that the item files refer to by code.

-- The results report walks this table in row order: each heading (a chapnum holding a ".")
-- is followed by the chapters of its group.
INSERT INTO v1chapters (chapnum, chaptitle) VALUES
  ('1.0', 'Fundamentals of Nursing'),
  ('001', 'Basic Physical Care'),
  ('002', 'Basic Psychosocial Needs'),
  ('003', 'Medication and I.V. Administration'),
  ('004', 'Basic Physical Assessment'),
  ('005', 'The Nursing Process'),
  ('2.0', 'Pediatric Nursing'),
  ('006', 'Infant'),
  ('007', 'Toddler'),
  ('008', 'Preschooler'),
  ('009', 'School-Age Child'),
  ('010', 'Adolescent'),
  ('3.0', 'Psychiatric and Mental Health Nursing'),
  ('011', 'Foundations of Psychiatric Nursing'),
  ('012', 'Anxiety Disorders'),
  ('013', 'Mood, Adjustment, and Dementia Disorders'),
  ('014', 'Psychotic Disorders'),
  ('015', 'Substance Abuse, Eating Disorders, Impulse Control Disorders'),
  ('4.0', 'Maternal-Neonatal Nursing'),
  ('016', 'Antepartum Period'),
  ('017', 'Intrapartum Period'),
  ('018', 'Postpartum Period'),
  ('019', 'The Neonate'),
  ('5.0', 'Medical-Surgical Nursing'),
  ('020', 'Cardiovascular Disorders'),
  ('021', 'Oncologic Disorders'),
  ('022', 'Gastrointestinal Disorders'),
  ('023', 'Integumentary Disorders'),
  ('024', 'Immune and Hematologic Disorders'),
  ('025', 'Endocrine and Metabolic Disorders'),
  ('026', 'Musculoskeletal Disorders'),
  ('027', 'Neurosensory Disorders'),
  ('028', 'Respiratory Disorders'),
  ('029', 'Genitourinary Disorders');

INSERT INTO NeedsCategory (NeedsKey, NeedsParent, NeedsParentNumber) VALUES
  ('Man', 'Safe, Effective Care Environment', 1),
  ('Saf', 'Safe, Effective Care Environment', 1),
  ('Gro', 'Health Promotion and Maintenance', 2),
  ('Pre', 'Health Promotion and Maintenance', 2),
  ('Cop', 'Psychosocial Integrity', 3),
  ('Psy', 'Psychosocial Integrity', 3),
  ('Bas', 'Physiological Integrity', 4),
  ('Pha', 'Physiological Integrity', 4),
  ('Red', 'Physiological Integrity', 4),
  ('Phy', 'Physiological Integrity', 4);

-- Staging tables: each item file writes one row per question; items-load.sql spreads them
-- over the program's tables. They live only for the build.
CREATE TEMP TABLE ProcessStep (
  code TEXT NOT NULL PRIMARY KEY,
  name TEXT NOT NULL
);
INSERT INTO ProcessStep (code, name) VALUES
  ('Ass', 'Assessment'),
  ('Ana', 'Analysis'),
  ('Pla', 'Planning'),
  ('Imp', 'Implementation'),
  ('Eva', 'Evaluation');

-- The report prints these names and matches "Prevention and early detection of disease" and
-- "Psychosocial adaptation" literally; each name begins with its three-letter code.
CREATE TEMP TABLE NeedName (
  code TEXT NOT NULL PRIMARY KEY,
  name TEXT NOT NULL
);
INSERT INTO NeedName (code, name) VALUES
  ('Man', 'Management of care'),
  ('Saf', 'Safety and infection control'),
  ('Gro', 'Growth and development through the life span'),
  ('Pre', 'Prevention and early detection of disease'),
  ('Cop', 'Coping and adaptation'),
  ('Psy', 'Psychosocial adaptation'),
  ('Bas', 'Basic care and comfort'),
  ('Pha', 'Pharmacological and parenteral therapies'),
  ('Red', 'Reduction of risk potential'),
  ('Phy', 'Physiological adaptation');

-- A classic item: stem, four options in display order, the number of the correct one.
CREATE TEMP TABLE ClassicItem (
  key       TEXT NOT NULL PRIMARY KEY CHECK (length(key) = 6),
  step      TEXT NOT NULL CHECK (step IN ('Ass', 'Ana', 'Pla', 'Imp', 'Eva')),
  need      TEXT NOT NULL
            CHECK (need IN ('Man', 'Saf', 'Gro', 'Pre', 'Cop', 'Psy', 'Bas', 'Pha', 'Red', 'Phy')),
  stem      TEXT NOT NULL,
  a         TEXT NOT NULL,
  b         TEXT NOT NULL,
  c         TEXT NOT NULL,
  d         TEXT NOT NULL,
  answer    INTEGER NOT NULL CHECK (answer BETWEEN 1 AND 4),
  rationale TEXT NOT NULL
);

-- An alternate item: a whole HTML page and its answer key ("N1:", "N2:" or "N3:").
CREATE TEMP TABLE AlternateItem (
  key        TEXT NOT NULL PRIMARY KEY CHECK (length(key) = 6),
  step       TEXT NOT NULL CHECK (step IN ('Ass', 'Ana', 'Pla', 'Imp', 'Eva')),
  need       TEXT NOT NULL
             CHECK (need IN ('Man', 'Saf', 'Gro', 'Pre', 'Cop', 'Psy', 'Bas', 'Pha', 'Red', 'Phy')),
  page       TEXT NOT NULL,
  answerchar TEXT NOT NULL,
  rationale  TEXT NOT NULL
);

-- Classic items that show a rhythm strip from the images folder.
CREATE TEMP TABLE EcgStrip (
  key     TEXT NOT NULL PRIMARY KEY,
  picture TEXT NOT NULL
);
