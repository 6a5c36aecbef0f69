-- Medical-Surgical Nursing, first part: chapters 020 to 024.

-- 020 Cardiovascular Disorders

INSERT INTO ClassicItem VALUES ('020001', 'Imp', 'Phy',
  'A client arrives with <!hint>crushing chest pain that began 30 minutes ago</!hint>. After calling for help, which action should the nurse take first?',
  'Have the client walk to the examination room',
  'Draw blood for a lipid profile',
  'Complete a full health history',
  'Obtain a 12-lead ECG within 10 minutes of arrival',
  4,
  'A 12-lead ECG identifies ST-elevation myocardial infarction quickly so that reperfusion can begin. Aspirin, oxygen if the saturation is low, and nitroglycerin are given as prescribed.');

INSERT INTO ClassicItem VALUES ('020002', 'Eva', 'Phy',
  'A client with heart failure is taught to {!hint}weigh himself daily{/!hint}. Which weight change should he report?',
  'A gain of 0.2 kg in one week',
  'A loss of 0.5 kg in one week',
  'A gain of 1 kg in one day or 2 kg in one week',
  'Any change at all',
  3,
  'A rapid weight gain reflects fluid retention, since 1 litre of fluid weighs about 1 kg. The client weighs at the same time each morning on the same scale.');

INSERT INTO ClassicItem VALUES ('020003', 'Ass', 'Pha',
  'A client takes {!hint}furosemide{/!hint} 40 mg daily. Which laboratory value should the nurse monitor most closely?',
  'Serum amylase',
  'Serum potassium',
  'Hemoglobin',
  'Serum calcium only',
  2,
  'Loop diuretics cause loss of potassium, and hypokalemia can cause dysrhythmias, especially in clients taking digoxin.');

INSERT INTO ClassicItem VALUES ('020004', 'Ana', 'Phy',
  'The nurse reviews the rhythm strip of a client with {!hint}palpitations{/!hint}. The rhythm is irregularly irregular with no P waves. Which complication is the client at risk for?',
  'Hypercalcemia',
  'Hypoglycemia',
  'Pneumothorax',
  'Stroke from an embolus',
  4,
  'In atrial fibrillation the atria quiver instead of contracting, blood pools and clots can form and travel to the brain. Anticoagulation is usually prescribed.');

INSERT INTO ClassicItem VALUES ('020005', 'Imp', 'Phy',
  'A client on the monitor {!hint}becomes unresponsive{/!hint}. The rhythm strip shows chaotic waves with no identifiable complexes, and there is no pulse. What should the nurse do?',
  'Give adenosine by rapid I.V. push',
  'Check the blood glucose',
  'Perform synchronised cardioversion',
  'Start CPR and defibrillate as soon as the defibrillator is ready',
  4,
  'Ventricular fibrillation produces no cardiac output. High-quality CPR and early defibrillation are the only effective treatment.');

INSERT INTO ClassicItem VALUES ('020006', 'Eva', 'Pha',
  'A client takes {!hint}warfarin{/!hint} for atrial fibrillation. Which INR result shows a therapeutic effect?',
  '0.9',
  '1.2',
  '2.5',
  '5.0',
  3,
  'For atrial fibrillation the usual target INR is 2 to 3. An INR of 5.0 carries a high risk of bleeding.');

INSERT INTO ClassicItem VALUES ('020007', 'Ana', 'Pha',
  'A client on a continuous {!hint}heparin infusion{/!hint} has blood in the urine and an aPTT far above the target range. Which medication does the nurse expect to be prescribed?',
  'Vitamin K',
  'Protamine sulfate',
  'Aminocaproic acid',
  'Alteplase',
  2,
  'Protamine sulfate reverses heparin. Vitamin K reverses warfarin.');

INSERT INTO ClassicItem VALUES ('020008', 'Imp', 'Phy',
  'A client with {!hint}peripheral arterial disease{/!hint} has leg pain at night. What should the nurse teach?',
  'Keep the legs slightly dependent and avoid crossing them',
  'Elevate the legs on two pillows',
  'Apply a heating pad to the feet',
  'Wear tight elastic stockings',
  1,
  'Dependent positioning uses gravity to improve arterial flow. Elevation reduces blood flow, heat can burn skin with poor sensation and tight stockings impair circulation.');

INSERT INTO ClassicItem VALUES ('020009', 'Imp', 'Red',
  'A client has a {!hint}swollen, warm, tender calf{/!hint} and a suspected deep vein thrombosis. What should the nurse do?',
  'Massage the calf to relieve pain',
  'Encourage vigorous walking',
  'Apply a tight elastic bandage over the calf',
  'Keep the client on bed rest until the provider''s orders are received and avoid massaging the leg',
  4,
  'Massage or vigorous activity could dislodge the clot and cause a pulmonary {!gloss}embolism{/!gloss}. The provider is notified and anticoagulation is usually started.');

INSERT INTO ClassicItem VALUES ('020010', 'Ass', 'Red',
  'A client returns from a {!hint}cardiac catheterisation through the femoral artery{/!hint}. Which assessment is most important?',
  'Bowel sounds',
  'Pupil response',
  'Pedal pulses, colour and temperature of the affected leg and the puncture site',
  'Range of motion of the affected leg',
  3,
  'The nurse checks the site for bleeding or hematoma and the distal pulses and circulation of the leg, which is kept straight for the prescribed time.');

INSERT INTO EcgStrip VALUES ('020004', 'ecgafib.gif');
INSERT INTO EcgStrip VALUES ('020005', 'ecgvfib.gif');

INSERT INTO AlternateItem VALUES ('020011', 'Ana', 'Red',
  '<html><head></head><body><font face="Arial" size="3">
<p>A client receiving heparin had a platelet count of 250,000/&#956;l on admission. On day 6 the count is 95,000/&#956;l.</p>
<p>By what percentage has the platelet count fallen? Round to a whole number.</p>
<form><input type="text" name="ANSWER" size="6"> %</form>
</font></body></html>',
  'N2:62',
  '(250,000 - 95,000) / 250,000 = 0.62, a fall of 62 percent. A fall of more than 50 percent 5 to 10 days after heparin was started suggests heparin-induced {!gloss}thrombocytopenia{/!gloss}; heparin is stopped and the provider notified.');

-- 021 Oncologic Disorders

INSERT INTO ClassicItem VALUES ('021001', 'Imp', 'Saf',
  '{!gloss}Neutropenia{/!gloss} develops in a client receiving chemotherapy. Which measure should the nurse {!hint}include in the care{/!hint}?',
  'Place fresh flowers in the room to improve mood',
  'Encourage visits from family members with colds',
  'Perform strict hand hygiene and teach the client to report a temperature of 38 &deg;C or higher',
  'Take rectal temperatures every 4 hours',
  3,
  'Infection is the greatest risk in neutropenia, and fever may be the only sign. Fresh flowers, sick visitors and rectal procedures are avoided.');

INSERT INTO ClassicItem VALUES ('021002', 'Imp', 'Pha',
  'During a vesicant chemotherapy infusion the client reports {!hint}burning at the I.V. site{/!hint}, which is swollen. What should the nurse do first?',
  'Slow the infusion',
  'Stop the infusion',
  'Apply a warm compress and continue',
  'Flush the line with saline',
  2,
  'Extravasation of a vesicant can cause severe tissue damage. The infusion is stopped at once and the facility''s extravasation protocol is followed.');

INSERT INTO ClassicItem VALUES ('021003', 'Imp', 'Red',
  'A client receiving {!hint}external radiation to the chest{/!hint} asks about skin care. What should the nurse teach?',
  'Scrub off the skin markings after each treatment',
  'Apply a heating pad for comfort',
  'Wash the area gently with mild soap and water and avoid lotions unless prescribed',
  'Expose the area to sunlight to speed healing',
  3,
  'The skin in the treatment field is fragile. Gentle cleansing, loose clothing and protection from heat, sun and friction are needed; the markings stay in place.');

INSERT INTO ClassicItem VALUES ('021004', 'Eva', 'Pre',
  'The nurse taught a community group about the {!hint}warning signs of cancer{/!hint}. Which statement shows the need for more teaching?',
  '"I only need to worry about a lump if it is painful."',
  '"A change in bowel or bladder habits is a warning sign."',
  '"A mole that changes colour or shape should be seen by a doctor."',
  '"A sore that does not heal should be checked."',
  1,
  'Most cancerous lumps are painless. Any new lump or thickening, painful or not, should be examined.');

INSERT INTO ClassicItem VALUES ('021005', 'Imp', 'Pre',
  'A 45-year-old woman at average risk asks about {!hint}breast cancer screening{/!hint}. What should the nurse explain?',
  'Screening is not needed until age 65',
  'Ultrasound replaces mammography at her age',
  'A regular mammogram is recommended, and she should report any change she notices in her breasts',
  'Screening is needed only if she has a family history',
  3,
  'Regular screening mammography is recommended for women of average risk in this age group, together with awareness of the normal look and feel of the breasts.');

INSERT INTO ClassicItem VALUES ('021006', 'Imp', 'Red',
  'A client has a platelet count of 18,000/mm<sup>3</sup> after chemotherapy. Which instruction is {!hint}most important{/!hint} for this client with {!gloss}thrombocytopenia{/!gloss}?',
  'Floss vigorously twice a day',
  'Use a soft toothbrush and an electric razor',
  'Take aspirin for headaches',
  'Use enemas for constipation',
  2,
  'A low platelet count increases the risk of bleeding. Soft toothbrushes and electric razors prevent trauma; aspirin, enemas and rectal temperatures are avoided.');

INSERT INTO ClassicItem VALUES ('021007', 'Ana', 'Phy',
  'Two days after starting chemotherapy for leukemia, a client has a {!hint}potassium of 6.4 mEq/L, a high uric acid level and low urine output{/!hint}. Which condition does the nurse suspect?',
  'Tumor lysis syndrome',
  'Superior vena cava syndrome',
  'Spinal cord compression',
  'Syndrome of inappropriate antidiuretic hormone',
  1,
  'Rapid destruction of tumour cells releases potassium, phosphate and uric acid, causing {!gloss}hyperkalemia{/!gloss} and acute kidney injury. Hydration and allopurinol are used to prevent it.');

INSERT INTO ClassicItem VALUES ('021008', 'Imp', 'Bas',
  'A client receiving chemotherapy has {!hint}painful mouth sores{/!hint}. Which measure should the nurse recommend?',
  'Rinse the mouth with normal saline several times a day and use a soft toothbrush',
  'Rinse with an alcohol-based mouthwash',
  'Eat spicy foods to stimulate the appetite',
  'Drink hot liquids to soothe the mouth',
  1,
  'Saline or baking soda rinses clean and soothe the mucosa. Alcohol, spicy and hot foods irritate the ulcers.');

INSERT INTO ClassicItem VALUES ('021009', 'Pla', 'Pha',
  'A client with bone metastases takes {!hint}long-acting morphine around the clock{/!hint}. Which measure should the nurse plan to include?',
  'Holding the morphine when the client is comfortable',
  'A daily stool softener and stimulant laxative',
  'Giving naloxone with each dose',
  'Limiting fluids to 1 litre a day',
  2,
  'Constipation is a side effect to which tolerance does not develop. A bowel regimen is started with regular opioid use.');

INSERT INTO ClassicItem VALUES ('021010', 'Imp', 'Man',
  'A client with terminal cancer tells the nurse, {!hint}"I''m tired of fighting. I just want to be comfortable."{/!hint} What should the nurse do?',
  'Encourage the client to continue treatment',
  'Listen, explore the client''s wishes and offer to arrange a discussion of palliative care with the team',
  'Tell the family that the client has given up',
  'Change the subject to a more positive topic',
  2,
  'The nurse supports the client''s right to decide and facilitates a conversation about goals of care, palliative care and advance directives.');

INSERT INTO AlternateItem VALUES ('021011', 'Ass', 'Pre',
  '<html><head></head><body><font face="Arial" size="3">
The picture shows the left breast of a client facing the nurse. Click the quadrant in which breast cancer occurs most often.
<IMG SRC="breast.gif">
</font></body></html>',
  'N3:160,40;236,116',
  'About half of breast cancers occur in the upper outer quadrant, which contains the most glandular tissue and extends toward the axilla as the tail of Spence. For the client''s left breast seen from the front, this quadrant lies to the viewer''s right and above.');

-- 022 Gastrointestinal Disorders

INSERT INTO ClassicItem VALUES ('022001', 'Ass', 'Phy',
  'A client with a peptic ulcer {!hint}vomits dark material that looks like coffee grounds{/!hint}. How should the nurse interpret this?',
  'Undigested food',
  'Bile reflux',
  'An obstruction of the lower bowel',
  'Bleeding in the upper gastrointestinal tract',
  4,
  'Coffee-ground emesis is blood that has been partly digested by gastric acid. The nurse checks vital signs and notifies the provider.');

INSERT INTO ClassicItem VALUES ('022002', 'Eva', 'Pha',
  'A client with cirrhosis and confusion is given {!hint}lactulose{/!hint}. Which finding shows that the medication is effective?',
  'A decrease in abdominal girth',
  'Two to three soft stools a day and clearer thinking',
  'A rise in the serum ammonia level',
  'One hard stool every three days',
  2,
  'Lactulose traps ammonia in the bowel and removes it in the stool. Soft stools several times a day and improved mental status show that it works.');

INSERT INTO ClassicItem VALUES ('022003', 'Ass', 'Red',
  'Which finding best confirms the {!hint}placement of a new nasogastric tube{/!hint} before the first feeding?',
  'The client can speak',
  'An X-ray shows the tip in the stomach',
  'Air injected into the tube is heard over the stomach',
  'Water bubbles when the end of the tube is placed in a cup',
  2,
  'Radiographic confirmation is the most reliable method for a newly inserted tube. Afterwards the aspirate pH, 5 or below, and the external tube length are checked before use.');

INSERT INTO ClassicItem VALUES ('022004', 'Ass', 'Bas',
  'The nurse assesses a {!hint}new colostomy{/!hint}. Which stoma appearance is expected?',
  'Beefy red and moist',
  'Dusky blue',
  'Pale pink and dry',
  'Black',
  1,
  'A healthy stoma is red and moist. A pale, dusky or black stoma indicates poor blood supply and is reported at once.');

INSERT INTO ClassicItem VALUES ('022005', 'Imp', 'Red',
  'A client with {!gloss}ascites{/!gloss} is scheduled for a {!hint}paracentesis{/!hint}. What should the nurse ask the client to do just before the procedure?',
  'Lie flat on the back',
  'Take a deep breath and hold it',
  'Drink 500 mL of water',
  'Empty the bladder',
  4,
  'Voiding before the procedure prevents puncture of the bladder. The client sits upright or on the edge of the bed.');

INSERT INTO ClassicItem VALUES ('022006', 'Imp', 'Bas',
  'A client has a {!hint}flare of ulcerative colitis{/!hint} with frequent diarrhea. Which diet should the nurse recommend?',
  'Low-residue, high-protein with adequate calories',
  'High-fibre with raw vegetables',
  'High-fat fried foods',
  'Only clear liquids for two weeks',
  1,
  'A low-residue diet reduces bowel stimulation during a flare, and protein and calories replace losses.');

INSERT INTO ClassicItem VALUES ('022007', 'Imp', 'Saf',
  'A food handler is diagnosed with {!hint}hepatitis A{/!hint}. Which measure is most important to prevent spread?',
  'Wearing a mask',
  'Using condoms',
  'Avoiding sharing razors',
  'Careful hand washing after using the toilet and before handling food',
  4,
  'Hepatitis A is spread by the fecal-oral route. Hand hygiene is the key measure, and the worker stays away from food handling while infectious.');

INSERT INTO ClassicItem VALUES ('022008', 'Imp', 'Man',
  'A client with end-stage liver disease has an {!hint}advance directive refusing mechanical ventilation{/!hint}. The client''s son asks the nurse to make sure his mother is put on a ventilator if needed. What should the nurse do?',
  'Explain that the client''s written wishes guide care and involve the provider in a meeting with the family',
  'Agree to the son''s request because he is the next of kin',
  'Remove the advance directive from the chart',
  'Tell the son that the decision is his alone',
  1,
  'A valid advance directive expresses the client''s own wishes and is followed. The nurse advocates for the client and arranges for the team to talk with the family.');

INSERT INTO ClassicItem VALUES ('022009', 'Pla', 'Phy',
  'A client is admitted with {!hint}acute pancreatitis{/!hint} and severe epigastric pain. Which intervention should the nurse plan?',
  'A high-fat diet to rest the pancreas',
  'Give large meals three times a day',
  'Encourage the client to lie flat',
  'Nothing by mouth, I.V. fluids and pain control',
  4,
  'Withholding oral intake reduces pancreatic secretion. Fluids replace losses and pain is controlled; sitting up and leaning forward may ease pain.');

INSERT INTO ClassicItem VALUES ('022010', 'Imp', 'Bas',
  'A client who had a gastrectomy has {!hint}dizziness, sweating and cramping soon after meals{/!hint}. What should the nurse teach?',
  'Eat three large meals a day',
  'Drink plenty of fluids with meals',
  'Eat more simple sugars',
  'Eat small, frequent meals, avoid fluids with meals and lie down after eating',
  4,
  'Dumping syndrome results from rapid passage of food into the small intestine. Small, dry, high-protein meals with few simple sugars and lying down after meals slow gastric emptying.');

INSERT INTO AlternateItem VALUES ('022011', 'Ass', 'Phy',
  '<html><head></head><body><font face="Arial" size="3">
<p>A client who had abdominal surgery 3 days ago may have a small bowel obstruction. Which findings support this? Select all that apply.</p>
<form>
<input type="checkbox" name="1"> Abdominal distension<br>
<input type="checkbox" name="2"> Vomiting<br>
<input type="checkbox" name="3"> Passing flatus frequently<br>
<input type="checkbox" name="4"> High-pitched bowel sounds above the obstruction<br>
<input type="checkbox" name="5"> Crampy abdominal pain<br>
</form>
</font></body></html>',
  'N1:1,2,4,5',
  'Obstruction causes distension, vomiting, crampy pain and high-pitched bowel sounds early on. The client passes little or no flatus.');

-- 023 Integumentary Disorders

INSERT INTO ClassicItem VALUES ('023001', 'Ana', 'Phy',
  'Using the rule of nines, what percentage of the body surface is burned in an adult with {!hint}burns of the entire right arm and the front of the trunk{/!hint}?',
  '18%',
  '27%',
  '36%',
  '45%',
  2,
  'Each arm is 9% and the front of the trunk is 18%: 9 + 18 = 27%.');

INSERT INTO ClassicItem VALUES ('023002', 'Ass', 'Phy',
  'A client rescued from a house fire has {!hint}singed nasal hair and a hoarse voice{/!hint}. What is the nurse''s priority?',
  'Cleaning the facial burns',
  'Assessing the airway and preparing for possible intubation',
  'Calculating fluid requirements',
  'Giving tetanus prophylaxis',
  2,
  'These signs suggest inhalation injury; airway edema can develop quickly and block the airway.');

INSERT INTO ClassicItem VALUES ('023003', 'Eva', 'Pha',
  'A client with burns is treated with {!hint}silver sulfadiazine{/!hint}. Which laboratory result should the nurse watch for?',
  'Elevated amylase',
  'Hypercalcemia',
  'Leukopenia',
  'Hyperglycemia',
  3,
  'Silver sulfadiazine can cause a transient drop in the white blood cell count.');

INSERT INTO ClassicItem VALUES ('023004', 'Ana', 'Phy',
  'In the {!hint}first 24 hours after a major burn{/!hint}, the nurse monitors for which fluid problem?',
  'Hypovolemia from fluid shifting out of the vessels',
  'Fluid overload from capillary leak into the vessels',
  'Hypernatremia from sodium retention',
  'Polyuria from increased kidney blood flow',
  1,
  'Increased capillary permeability moves plasma into the tissues, causing {!gloss}hypovolemia{/!gloss}. Urine output is the main guide to fluid replacement.');

INSERT INTO ClassicItem VALUES ('023005', 'Ass', 'Phy',
  'A client has {!hint}cellulitis of the lower leg{/!hint}. Which action helps the nurse track the infection?',
  'Outlining the edges of the redness with a skin marker and noting the time',
  'Massaging the area to improve circulation',
  'Applying ice every hour',
  'Keeping the leg dependent',
  1,
  'Marking the border shows whether the redness is spreading or receding. The leg is elevated, and warm compresses may be prescribed.');

INSERT INTO ClassicItem VALUES ('023006', 'Ass', 'Pre',
  'Which feature of a mole is a {!hint}warning sign of melanoma{/!hint}?',
  'Irregular, notched border',
  'Evenly brown',
  'Round and symmetrical',
  'Diameter of 2 mm',
  1,
  'ABCDE: asymmetry, irregular border, varied colour, diameter above 6 mm and evolution over time.');

INSERT INTO ClassicItem VALUES ('023007', 'Imp', 'Cop',
  'A client with {!hint}psoriasis{/!hint} says people stare at her skin and she avoids swimming. What should the nurse do?',
  'Encourage her to talk about her feelings and explain that psoriasis is not contagious',
  'Tell her that psoriasis is contagious and she should stay home',
  'Advise her to wear long sleeves all the time',
  'Tell her not to worry about what others think',
  1,
  'Psoriasis affects body image and social life. Talking about feelings, accurate information for the client and others, and support groups help her cope.');

INSERT INTO ClassicItem VALUES ('023008', 'Imp', 'Phy',
  'Five days after abdominal surgery a client coughs and says, {!hint}"Something popped."{/!hint} The nurse sees that the incision has opened with loops of bowel visible. What should the nurse do first?',
  'Push the bowel back into the abdomen',
  'Cover the wound with sterile gauze moistened with sterile saline',
  'Have the client sit upright and cough',
  'Apply a dry dressing and tape tightly',
  2,
  'This is evisceration after wound {!gloss}dehiscence{/!gloss}. The nurse covers the organs with moist sterile dressings, positions the client with the knees bent, stays with the client and calls the surgeon.');

INSERT INTO ClassicItem VALUES ('023009', 'Imp', 'Saf',
  'A hospitalised client has {!hint}herpes zoster (shingles){/!hint} with open lesions. Which staff member should not care for the client?',
  'A pregnant nurse who has never had chickenpox',
  'A nurse who received the varicella vaccine',
  'A nurse who had chickenpox as a child',
  'A nurse over 50 years old',
  1,
  'The varicella-zoster virus can infect people who are not immune, and infection in pregnancy can harm the fetus.');

INSERT INTO ClassicItem VALUES ('023010', 'Imp', 'Pha',
  'A client with scabies has intense {!gloss}pruritus{/!gloss} that is {!hint}worse at night{/!hint}. How should the nurse teach the client to apply permethrin cream?',
  'Apply to the face only',
  'Apply only where itching is worst',
  'Apply once a day for one month',
  'Apply from the neck down, leave on for 8 to 14 hours, then wash off; treat household contacts too',
  4,
  'The cream is applied to all skin from the neck down and washed off after the recommended time. Contacts are treated, and bedding and clothing are washed in hot water. Itching can persist for weeks after effective treatment.');

INSERT INTO AlternateItem VALUES ('023011', 'Pla', 'Pha',
  '<html><head></head><body><font face="Arial" size="3">
<p>A client weighing 70 kg has burns of 40% of the body surface. Using the Parkland formula (4 mL x kg x % burn), half of the 24-hour volume is given in the first 8 hours.</p>
<p>At how many mL per hour should the nurse run the lactated Ringer''s solution during the first 8 hours?</p>
<form><input type="text" name="ANSWER" size="8"> mL/h</form>
</font></body></html>',
  'N2:700',
  '4 mL x 70 kg x 40 = 11,200 mL in 24 hours. Half, 5,600 mL, is given in the first 8 hours from the time of the burn: 5,600 / 8 = 700 mL/h.');

-- 024 Immune and Hematologic Disorders

INSERT INTO ClassicItem VALUES ('024001', 'Imp', 'Pha',
  'Minutes after receiving I.V. penicillin, a client has {!hint}hives, wheezing and a blood pressure of 78/40 mm Hg{/!hint}. Which medication should the nurse give first?',
  'Diphenhydramine by mouth',
  'Methylprednisolone I.V.',
  'Epinephrine intramuscularly',
  'Albuterol by nebuliser',
  3,
  'This is {!gloss}anaphylaxis{/!gloss}. Epinephrine IM into the thigh is the first-line treatment; the infusion is stopped and antihistamines and corticosteroids are added later.');

INSERT INTO ClassicItem VALUES ('024002', 'Ass', 'Saf',
  'During the admission interview, which client statement should alert the nurse to a {!hint}possible latex allergy{/!hint}?',
  '"I''m allergic to strawberries."',
  '"I''m allergic to penicillin."',
  '"I get a rash from wool sweaters."',
  '"My lips itch when I eat bananas or kiwi."',
  4,
  'Bananas, kiwi, avocado and chestnuts share proteins with latex, and reactions to them suggest a cross-sensitivity.');

INSERT INTO ClassicItem VALUES ('024003', 'Ana', 'Phy',
  'A client with HIV has a {!hint}CD4<sup>+</sup> count of 150 cells/mm<sup>3</sup>{/!hint}. How does the nurse interpret this?',
  'The client now meets the definition of AIDS and is at high risk for opportunistic infections',
  'Normal immune function',
  'The infection is cured',
  'The count is not related to immune status',
  1,
  'A CD4<SUB>+</SUB> count below 200 cells/mm<sup>3</sup> defines AIDS. Prophylaxis against <i>Pneumocystis</i> pneumonia is started.');

INSERT INTO ClassicItem VALUES ('024004', 'Imp', 'Pha',
  'A client is prescribed {!hint}oral iron{/!hint} for iron-deficiency anemia. Which instruction should the nurse include?',
  'Take the iron with tea',
  'Use a straw for the liquid form and expect dark stools',
  'Take with an antacid to reduce stomach upset',
  'Stop the iron after one week',
  2,
  'Liquid iron stains the teeth, so a straw is used. Dark green or black stools are expected. Tea and antacids reduce absorption, and treatment continues for months.');

INSERT INTO ClassicItem VALUES ('024005', 'Imp', 'Pha',
  'Fifteen minutes into a blood transfusion, the client has {!hint}chills, back pain and a temperature rise of 1.5 &deg;C{/!hint}. What should the nurse do first?',
  'Slow the transfusion',
  'Give acetaminophen and continue',
  'Stop the transfusion and keep the line open with normal saline using new tubing',
  'Remove the I.V. catheter',
  3,
  'These signs suggest an acute hemolytic reaction. The transfusion is stopped, the vein kept open with saline through new tubing, the provider and blood bank notified and the blood returned for testing.');

INSERT INTO ClassicItem VALUES ('024006', 'Imp', 'Saf',
  'Before hanging a {!hint}unit of packed red blood cells{/!hint}, which action is essential?',
  'Verify the client''s identity and the blood product with another qualified nurse at the bedside',
  'Warm the blood in a microwave',
  'Prime the tubing with dextrose 5% in water',
  'Add the client''s I.V. antibiotic to the blood bag',
  1,
  'Two qualified people check the client''s identifiers and the product at the bedside. Only normal saline is used with blood, and nothing is added to the bag.');

INSERT INTO ClassicItem VALUES ('024007', 'Imp', 'Phy',
  'A client with {!hint}systemic lupus erythematosus{/!hint} has a facial rash. Which instruction should the nurse give?',
  'Use sunscreen and protective clothing, because sunlight can cause flares',
  'Spend time in the sun to dry the rash',
  'Stop the prednisone when the rash fades',
  'Avoid all exercise',
  1,
  'Ultraviolet light can trigger flares of lupus. Corticosteroids are never stopped abruptly.');

INSERT INTO ClassicItem VALUES ('024008', 'Eva', 'Pha',
  'A client with {!hint}pernicious anemia{/!hint} receives vitamin B<sub>12</sub> injections. Which statement shows understanding?',
  '"I need the injections only during the winter."',
  '"I can stop the injections when I feel better."',
  '"I can take the vitamin in a pill instead, since my stomach absorbs it well."',
  '"I will need these injections for the rest of my life."',
  4,
  'Without intrinsic factor, vitamin B<SUB>12</SUB> cannot be absorbed from the gut, so lifelong replacement is needed.');

INSERT INTO ClassicItem VALUES ('024009', 'Pla', 'Red',
  'Which measure should the nurse plan for a child with {!hint}hemophilia A{/!hint}?',
  'Avoid intramuscular injections and contact sports',
  'Give aspirin for joint pain',
  'Give all vaccines intramuscularly with a large needle',
  'Apply heat to bleeding joints',
  1,
  'Injections and contact sports cause bleeding. Aspirin impairs platelets; bleeding joints are treated with factor replacement, rest, ice and elevation.');

INSERT INTO ClassicItem VALUES ('024010', 'Ass', 'Phy',
  'A client with sepsis develops {!gloss}petechiae{/!gloss} and {!hint}oozing from I.V. sites{/!hint}. Which condition does the nurse suspect?',
  'Iron-deficiency anemia',
  'Polycythemia vera',
  'Disseminated intravascular coagulation',
  'Vitamin B<sub>12</sub> deficiency',
  3,
  'In DIC widespread clotting uses up platelets and clotting factors, causing bleeding from many sites.');

INSERT INTO AlternateItem VALUES ('024011', 'Imp', 'Red',
  '<html><head></head><body><font face="Arial" size="3">
The nurse is assisting with a bone marrow aspiration. The picture shows the pelvis from behind. Click the site on the client''s right side that is most often used in adults.
<IMG SRC="pelvis.gif">
</font></body></html>',
  'N3:196,52;244,100',
  'The posterior iliac crest is the preferred site for bone marrow aspiration and biopsy in adults. The client lies prone or on the side; afterwards pressure is applied and the site watched for bleeding.');
