-- Psychiatric and Mental Health Nursing: chapters 011 to 015.

-- 011 Foundations of Psychiatric Nursing

INSERT INTO ClassicItem VALUES ('011001', 'Imp', 'Man',
  'A client who was {!hint}admitted voluntarily{/!hint} to a psychiatric unit asks to leave. What should the nurse do?',
  'Tell the client that leaving is not allowed until the provider agrees',
  'Place the client in seclusion until the request is withdrawn',
  'Follow the facility''s procedure for a voluntary client''s request for discharge and notify the provider',
  'Ask the family to persuade the client to stay',
  3,
  'A voluntarily admitted client keeps the right to request discharge. The nurse follows the written procedure and informs the provider, who assesses whether the client is a danger to self or others.');

INSERT INTO ClassicItem VALUES ('011002', 'Imp', 'Saf',
  'A client is placed in {!hint}restraints for violent behaviour{/!hint}. Which action is required?',
  'Monitor the client frequently according to policy and assess circulation, hydration and elimination needs',
  'Remove all restraints at once every hour',
  'Check the client only when the client calls out',
  'Keep the restraints on until the next day to prevent another episode',
  1,
  'Restraints are the last resort, require a provider''s order and are removed as soon as the client is safe. Frequent monitoring, usually every 15 minutes, protects the client''s circulation, skin, hydration and toileting needs.');

INSERT INTO ClassicItem VALUES ('011003', 'Pla', 'Psy',
  'Which feature of the {!hint}therapeutic milieu{/!hint} should the nurse plan for on an inpatient unit?',
  'Rules that change daily to keep clients alert',
  'Staff make all decisions for the clients',
  'Clients stay in their rooms except at meal times',
  'A structured daily schedule in which clients share responsibility for the unit',
  4,
  'A therapeutic milieu is a safe, structured environment in which clients take part in groups, share responsibilities and practise social skills.');

INSERT INTO ClassicItem VALUES ('011004', 'Ana', 'Psy',
  'A client who {!hint}dislikes a co-worker{/!hint} says, "She hates me and is always trying to get me fired." Which defense mechanism is the client using?',
  'Rationalisation',
  'Projection',
  'Sublimation',
  'Repression',
  2,
  'Projection attributes one''s own unacceptable feelings to another person. Rationalisation gives acceptable reasons for behaviour, sublimation channels drives into acceptable activity and repression keeps thoughts out of awareness.');

INSERT INTO ClassicItem VALUES ('011005', 'Imp', 'Psy',
  'The nurse and a client have met for six weeks and the client will be discharged soon. Which action is appropriate in the {!hint}termination phase{/!hint}?',
  'Give the client the nurse''s home telephone number',
  'Review the client''s progress and discuss feelings about ending the relationship',
  'Avoid mentioning the discharge so that the client does not become upset',
  'Begin exploring new problems the client has not mentioned',
  2,
  'In the termination phase the nurse and client review goals and progress and talk about the feelings the ending brings. The relationship stays professional and ends as planned.');

INSERT INTO ClassicItem VALUES ('011006', 'Ana', 'Man',
  'Which action by a nurse is a {!hint}boundary violation{/!hint}?',
  'Meeting a client for coffee after the client''s discharge to continue their friendship',
  'Accepting a thank-you card at discharge',
  'Sharing a brief personal experience to build trust, then refocusing on the client',
  'Sitting with a client during a group activity',
  1,
  'Meeting the client socially turns a professional relationship into a personal one and meets the nurse''s needs rather than the client''s.');

INSERT INTO ClassicItem VALUES ('011007', 'Imp', 'Man',
  'During a session a client states a {!hint}specific plan to harm a named former partner{/!hint}. What is the nurse''s responsibility?',
  'Keep the information confidential',
  'Document the statement only',
  'Tell the client that such talk is not allowed',
  'Report the threat to the treatment team so that the person can be warned and protected',
  4,
  'When a client makes a specific threat against an identifiable person, the duty to warn and protect outweighs confidentiality. The nurse informs the treatment team according to policy.');

INSERT INTO ClassicItem VALUES ('011008', 'Imp', 'Psy',
  'Which statement by the nurse is an {!hint}open-ended question{/!hint}?',
  '"What has been on your mind since your family visited?"',
  '"Are you feeling sad today?"',
  '"How many children do you have?"',
  '"Did you sleep well last night?"',
  1,
  'Open-ended questions cannot be answered with yes, no or a single fact; they invite the client to describe thoughts and feelings.');

INSERT INTO ClassicItem VALUES ('011009', 'Imp', 'Pha',
  'A client taking a psychotropic medication reports a {!hint}dry mouth{/!hint}. What should the nurse suggest?',
  'Stop the medication until the symptom goes away',
  'Chew sugarless gum and sip water often',
  'Drink sweetened lemonade',
  'Take the medication at night only',
  2,
  'Dry mouth is an anticholinergic side effect. Sugarless gum, hard candy and frequent sips of water relieve it without increasing the risk of dental caries.');

INSERT INTO ClassicItem VALUES ('011010', 'Pla', 'Psy',
  'A client arrives at the crisis centre after {!hint}losing her home in a fire{/!hint}. What is the nurse''s first goal?',
  'Ensure the client''s safety and help her regain her previous level of functioning',
  'Explore the client''s childhood experiences',
  'Start long-term psychotherapy',
  'Refer the client to a support group next month',
  1,
  'Crisis intervention is short-term and focuses on the client''s immediate safety and on restoring the previous level of functioning, using the client''s strengths and supports.');

INSERT INTO AlternateItem VALUES ('011011', 'Ana', 'Psy',
  '<html><head></head><body><font face="Arial" size="3">
<p>After being criticised by his supervisor at work, a client comes home and shouts at his children for leaving toys on the floor.</p>
<p>Type the name of the defense mechanism the client is using.</p>
<form><input type="text" name="ANSWER" size="20"></form>
</font></body></html>',
  'N2:displacement',
  'Displacement moves feelings from the person or situation that caused them to a less threatening target.');

-- 012 Anxiety Disorders

INSERT INTO ClassicItem VALUES ('012001', 'Imp', 'Psy',
  'A client is having a <!hint>panic attack</!hint>. Which action should the nurse take?',
  'Leave the client alone to calm down',
  'Teach the client about the physiology of anxiety',
  'Ask the client to explain what caused the attack',
  'Stay with the client and speak in short, simple sentences in a calm voice',
  4,
  'During panic the client cannot process complex information. The nurse stays with the client, gives brief directions and provides a calm environment; teaching and exploring causes come later.');

INSERT INTO ClassicItem VALUES ('012002', 'Pla', 'Psy',
  'A client with {!hint}severe anxiety{/!hint} is pacing the hallway. Which intervention should the nurse plan?',
  'Involve the client in a competitive group game',
  'Give the client a detailed written schedule',
  'Encourage the client to discuss the anxiety in a group session',
  'Take the client to a quiet area with few stimuli',
  4,
  'Reducing environmental stimuli helps lower severe anxiety. Group discussion and detailed information are of little use until the anxiety decreases.');

INSERT INTO ClassicItem VALUES ('012003', 'Pla', 'Psy',
  'A newly admitted client with {!hint}obsessive-compulsive disorder{/!hint} washes her hands for long periods and is late for meals. What should the nurse plan first?',
  'Prevent the client from washing her hands',
  'Allow time for the ritual and gradually set limits on it',
  'Point out that the ritual is unreasonable',
  'Remove the soap from the client''s room',
  2,
  'The ritual relieves anxiety. Preventing it abruptly raises anxiety to panic. The nurse first builds the ritual into the schedule and then limits it gradually while teaching other ways to manage anxiety.');

INSERT INTO ClassicItem VALUES ('012004', 'Ass', 'Psy',
  'Which findings are typical of {!hint}post-traumatic stress disorder{/!hint}?',
  'Delusions of grandeur',
  'Elevated mood and flight of ideas',
  'Flashbacks, nightmares and hypervigilance',
  'Repeated checking of locks without a history of trauma',
  3,
  'PTSD follows a traumatic event and includes re-experiencing (flashbacks, nightmares), avoidance, negative mood and hyperarousal such as hypervigilance and an exaggerated startle response.');

INSERT INTO ClassicItem VALUES ('012005', 'Imp', 'Pha',
  'A client is prescribed {!hint}lorazepam{/!hint} for anxiety. Which instruction should the nurse include?',
  'Take the medication with a glass of wine to relax',
  'Stop the medication abruptly if you feel better',
  'Avoid alcohol and do not drive until you know how the medication affects you',
  'The medication must be taken for 4 weeks before it works',
  3,
  'Benzodiazepines cause drowsiness and have additive CNS depression with alcohol. They must be tapered, because stopping them abruptly can cause withdrawal and seizures.');

INSERT INTO ClassicItem VALUES ('012006', 'Eva', 'Pha',
  'A client started on {!hint}buspirone{/!hint} 5 days ago says it "isn''t working." What should the nurse tell the client?',
  'The dose should be doubled',
  'A benzodiazepine will be added',
  'The medication should be stopped',
  'The full effect takes about 2 to 4 weeks',
  4,
  'Buspirone has a delayed onset of action; its anxiolytic effect develops over several weeks. It does not cause sedation or dependence.');

INSERT INTO ClassicItem VALUES ('012007', 'Imp', 'Pha',
  'A client with panic disorder is starting {!hint}sertraline{/!hint}. Which information should the nurse give?',
  'Take it only when a panic attack begins',
  'The medication causes physical dependence within days',
  'Avoid foods that contain tyramine',
  'Improvement takes several weeks; report any worsening mood or thoughts of suicide',
  4,
  'SSRIs are taken daily and take several weeks to reach full effect. Early in treatment, especially in young people, mood and suicidal thoughts are monitored.');

INSERT INTO ClassicItem VALUES ('012008', 'Pla', 'Cop',
  'A client has a {!hint}phobia of elevators{/!hint} that keeps her from visiting her doctor''s office. Which treatment does the nurse expect?',
  'Flooding without the client''s consent',
  'Electroconvulsive therapy',
  'Systematic desensitisation',
  'Long-term hospitalisation',
  3,
  'Systematic desensitisation pairs relaxation with gradually increasing exposure to the feared object or situation.');

INSERT INTO ClassicItem VALUES ('012009', 'Ass', 'Psy',
  'Which physical findings does the nurse expect in a client with {!hint}generalised anxiety disorder{/!hint}?',
  'Bradycardia and dry skin',
  'Hypotension and constricted pupils',
  'Muscle tension, restlessness and tachycardia',
  'Slowed speech and psychomotor retardation',
  3,
  'Anxiety activates the sympathetic nervous system, causing {!gloss}tachycardia{/!gloss}, muscle tension, restlessness, sweating, dilated pupils and difficulty sleeping.');

INSERT INTO ClassicItem VALUES ('012010', 'Eva', 'Cop',
  'The nurse taught a client {!hint}deep-breathing exercises{/!hint} for anxiety. Which statement shows that the teaching was effective?',
  '"I take slow breaths in through my nose and out through my mouth when I start to feel tense."',
  '"I breathe fast into a paper bag every morning."',
  '"I hold my breath until the feeling passes."',
  '"I only do the exercise once a week."',
  1,
  'Slow diaphragmatic breathing at the first sign of tension activates the relaxation response. It is most effective when practised regularly.');

INSERT INTO AlternateItem VALUES ('012011', 'Imp', 'Psy',
  '<html><head></head><body><font face="Arial" size="3">
A client on the unit is having a panic attack. Click the area of the unit where the nurse should take the client.
<IMG SRC="unitplan.gif">
</font></body></html>',
  'N3:214,130;310,230',
  'A client in panic needs a calm, low-stimulus environment with a nurse present. The quiet room is away from the noise of the day room, the dining room and the activity room.');

-- 013 Mood, Adjustment, and Dementia Disorders

INSERT INTO ClassicItem VALUES ('013001', 'Ass', 'Pha',
  'A client taking lithium has {!hint}coarse hand tremors, vomiting and confusion{/!hint}. The lithium level is 2.1 mEq/L. What does the nurse recognise?',
  'Lithium toxicity',
  'An expected therapeutic level',
  'A subtherapeutic level',
  'Neuroleptic malignant syndrome',
  1,
  'The usual maintenance range is about 0.6 to 1.2 mEq/L. Coarse tremors, persistent vomiting and confusion at a level above 2 mEq/L indicate toxicity; the dose is held and the provider notified.');

INSERT INTO ClassicItem VALUES ('013002', 'Imp', 'Pha',
  'Which instruction should the nurse give a client who takes {!hint}lithium{/!hint}?',
  'Keep a normal salt intake and drink 2 to 3 litres of fluid a day',
  'Limit fluids to 1 litre a day',
  'Follow a low-sodium diet',
  'Take ibuprofen freely for headaches',
  1,
  'Low sodium and dehydration increase lithium reabsorption by the kidneys and cause toxicity. NSAIDs also raise lithium levels.');

INSERT INTO ClassicItem VALUES ('013003', 'Ass', 'Psy',
  'A client with major depression says, {!hint}"Nothing will ever get better."{/!hint} What should the nurse ask next?',
  '"Why do you feel that way?"',
  '"Have you told your family how you feel?"',
  '"Would you like to go to the activity room?"',
  '"Are you thinking about killing yourself?"',
  4,
  'Hopelessness is a risk factor for suicide. Asking directly does not put the idea into the client''s mind and allows the nurse to assess risk.');

INSERT INTO ClassicItem VALUES ('013004', 'Imp', 'Bas',
  'A client in an {!hint}acute manic episode{/!hint} will not sit down to eat. Which approach helps the client meet nutritional needs?',
  'Serve three large meals in the dining room',
  'Restrict food until the client sits at the table',
  'Wait until the client asks for food',
  'Offer high-calorie finger foods and drinks the client can take while moving',
  4,
  'Manic clients are too active to sit for meals and burn many calories. Portable, high-calorie foods and fluids meet their needs.');

INSERT INTO ClassicItem VALUES ('013005', 'Imp', 'Pha',
  'A client takes {!hint}phenelzine{/!hint}, a monoamine oxidase inhibitor. Which food should the client avoid?',
  'Fresh chicken',
  'Cooked rice',
  'Aged cheddar cheese',
  'Fresh apples',
  3,
  'Aged cheese, cured meats, tap beer, soy sauce and other tyramine-rich foods can cause a hypertensive crisis with MAOIs.');

INSERT INTO ClassicItem VALUES ('013006', 'Ana', 'Psy',
  'An 80-year-old client became confused {!hint}overnight{/!hint} after surgery; the confusion worsens in the evening and the client cannot keep attention. Which condition does the nurse suspect?',
  'Major depression',
  'Alzheimer''s disease',
  'Delirium',
  'Vascular dementia',
  3,
  '{!gloss}Delirium{/!gloss} has a sudden onset, a fluctuating course and impaired attention, and it is usually reversible when the cause is treated. Dementia develops gradually over months to years.');

INSERT INTO ClassicItem VALUES ('013007', 'Imp', 'Psy',
  'A client with Alzheimer''s disease becomes {!hint}agitated every evening{/!hint}. Which intervention is most helpful?',
  'Change the client''s room every few days',
  'Increase group activities in the evening',
  'Keep a consistent daily routine and turn on lights before dusk',
  'Explain to the client in detail why the behaviour is a problem',
  3,
  'Sundowning is reduced by a predictable routine, adequate lighting, limited stimulation in the evening and familiar surroundings.');

INSERT INTO ClassicItem VALUES ('013008', 'Eva', 'Pha',
  'The nurse taught the spouse of a client about {!hint}donepezil{/!hint}. Which statement shows correct understanding?',
  '"It may slow the decline in his memory for a time."',
  '"This medication will cure my husband''s memory loss."',
  '"He will need it only until his memory comes back."',
  '"It is safe to double the dose if he misses one."',
  1,
  'Cholinesterase inhibitors can slow the decline of cognitive function for a time but do not stop or reverse the disease.');

INSERT INTO ClassicItem VALUES ('013009', 'Pla', 'Cop',
  'A client with an {!hint}adjustment disorder after a divorce{/!hint} has trouble concentrating at work. Which goal is most appropriate?',
  'The client will return to the level of functioning before the divorce',
  'The client will reconcile with the former spouse',
  'The client will take an antipsychotic medication',
  'The client will stop feeling sad about the divorce within one week',
  1,
  'Adjustment disorders are responses to an identifiable stressor. The aim is to strengthen coping and return the client to the previous level of functioning.');

INSERT INTO ClassicItem VALUES ('013010', 'Imp', 'Red',
  'A client has just had {!hint}electroconvulsive therapy{/!hint} and is confused on waking. What should the nurse do?',
  'Tell the client the confusion is permanent',
  'Ask the client to describe the treatment',
  'Give breakfast immediately',
  'Reorient the client, stay nearby and monitor vital signs and airway',
  4,
  'Short-term confusion and memory loss are common after ECT. The nurse monitors the airway and vital signs as after any anesthesia and reorients the client.');

INSERT INTO AlternateItem VALUES ('013011', 'Pla', 'Saf',
  '<html><head></head><body><font face="Arial" size="3">
<p>A client with moderate dementia wanders on the unit and has tried to leave the building. Which interventions should the nurse include in the plan of care? Select all that apply.</p>
<form>
<input type="checkbox" name="1"> Use an electronic bracelet that alarms at the exits<br>
<input type="checkbox" name="2"> Provide a safe, supervised area where the client can walk<br>
<input type="checkbox" name="3"> Apply a vest restraint whenever the client walks<br>
<input type="checkbox" name="4"> Keep a current photograph of the client on file<br>
<input type="checkbox" name="5"> Give a sedative every evening<br>
</form>
</font></body></html>',
  'N1:1,2,4',
  'Exit alarms, a safe space for walking and a current photograph protect the client while respecting the need to move. Restraints and routine sedation increase agitation, falls and confusion.');

-- 014 Psychotic Disorders

INSERT INTO ClassicItem VALUES ('014001', 'Imp', 'Psy',
  'A client with schizophrenia {!hint}tilts her head as if listening{/!hint} and says, "Do you hear the voices too?" Which response is most therapeutic?',
  '"Yes, I hear them. What are they saying?"',
  '"There are no voices; you are imagining them."',
  '"I don''t hear any voices, but you seem frightened. Tell me what they are saying to you."',
  '"Ignore the voices and they will go away."',
  3,
  'The nurse does not support or argue with the {!gloss}hallucinations{/!gloss}, states reality, responds to the client’s feelings and asks about the content to assess for commands to harm self or others.');

INSERT INTO ClassicItem VALUES ('014002', 'Imp', 'Psy',
  'A client insists that {!hint}the hospital staff are poisoning his food{/!hint}. How should the nurse respond?',
  'Avoid arguing about the belief and focus on the client''s feelings and on reality-based topics',
  'Taste the food in front of the client',
  'Argue logically that the food is safe',
  'Tell the client that he will be tube-fed if he does not eat',
  1,
  'Delusions are fixed false beliefs that logic does not change. Arguing strengthens them. The nurse acknowledges the client''s fear and talks about concrete, real events.');

INSERT INTO ClassicItem VALUES ('014003', 'Imp', 'Pha',
  'Two days after starting {!hint}haloperidol{/!hint}, a client has sudden, painful muscle spasms of the neck and the eyes roll upward. Which medication should the nurse prepare?',
  'Dantrolene',
  'Lorazepam',
  'Benztropine',
  'Lithium',
  3,
  'This is an acute dystonic reaction, an extrapyramidal side effect. An anticholinergic such as benztropine or diphenhydramine relieves it quickly.');

INSERT INTO ClassicItem VALUES ('014004', 'Ana', 'Pha',
  'A client receiving fluphenazine has a {!hint}temperature of 40 &deg;C, muscle rigidity and a fluctuating blood pressure{/!hint}. Which complication does the nurse suspect?',
  'Neuroleptic malignant syndrome',
  'Akathisia',
  'Tardive dyskinesia',
  'Serotonin syndrome from an interaction',
  1,
  'Neuroleptic malignant syndrome causes high fever, rigidity, autonomic instability and altered consciousness. The antipsychotic is stopped at once and supportive care begins.');

INSERT INTO ClassicItem VALUES ('014005', 'Eva', 'Pha',
  'A client taking {!hint}clozapine{/!hint} reports a sore throat and fever. What should the nurse do?',
  'Give acetaminophen and reassess tomorrow',
  'Encourage warm salt-water gargles',
  'Hold the medication and report the finding, because a blood count is needed',
  'Document a common cold',
  3,
  'Clozapine can cause agranulocytosis. Signs of infection require an immediate white blood cell and absolute neutrophil count.');

INSERT INTO ClassicItem VALUES ('014006', 'Ass', 'Pha',
  'A client who has taken antipsychotic medication for years has {!hint}lip smacking and tongue thrusting{/!hint}. Which tool should the nurse use to assess these movements?',
  'Glasgow Coma Scale',
  'Mini-Mental State Examination',
  'Abnormal Involuntary Movement Scale (AIMS)',
  'Braden Scale',
  3,
  'These are signs of tardive dyskinesia. The AIMS is used to detect and follow involuntary movements in clients on long-term antipsychotic therapy.');

INSERT INTO ClassicItem VALUES ('014007', 'Ass', 'Psy',
  'Which finding is a {!hint}negative symptom{/!hint} of schizophrenia?',
  'Flat affect and lack of motivation',
  'Delusions of persecution',
  'Auditory hallucinations',
  'Disorganised speech',
  1,
  'Negative symptoms are the absence of normal functions: flat affect, alogia, avolition, anhedonia and social withdrawal. Hallucinations and delusions are positive symptoms.');

INSERT INTO ClassicItem VALUES ('014008', 'Pla', 'Bas',
  'A client with {!hint}paranoid thoughts refuses meals{/!hint} because he fears the food is poisoned. What should the nurse plan?',
  'Hide medication in the client''s food',
  'Insert a feeding tube',
  'Offer food in sealed packages, such as individual cartons and wrapped items',
  'Remove the client''s privileges until he eats',
  3,
  'Sealed foods that the client can open himself reduce suspicion and help meet nutritional needs.');

INSERT INTO ClassicItem VALUES ('014009', 'Eva', 'Red',
  'A client has taken {!hint}olanzapine{/!hint} for 6 months. Which laboratory results should the nurse monitor?',
  'Fasting glucose and lipid levels',
  'Serum lithium level',
  'Thyroid antibodies',
  'Urine drug screen only',
  1,
  'Second-generation antipsychotics, especially olanzapine and clozapine, cause weight gain, hyperglycemia and dyslipidemia. Weight, glucose and lipids are monitored regularly.');

INSERT INTO ClassicItem VALUES ('014010', 'Ana', 'Saf',
  'A client with schizophrenia says, {!hint}"The voices tell me to jump out the window."{/!hint} What is the nurse''s priority?',
  'Encourage the client to attend group therapy',
  'Teach the client about the illness',
  'Explore the meaning of the voices',
  'Ensure the client''s safety with close observation',
  4,
  'Command hallucinations to harm oneself are an emergency. Safety comes first: the client is observed closely and the environment is made safe.');

INSERT INTO AlternateItem VALUES ('014011', 'Imp', 'Pha',
  '<html><head></head><body><font face="Arial" size="3">
<p>The provider prescribes olanzapine 15 mg by mouth at bedtime. The tablets available contain 7.5 mg each.</p>
<p>How many tablets should the nurse give?</p>
<form><input type="text" name="ANSWER" size="8"> tablet(s)</form>
</font></body></html>',
  'N2:2',
  '15 mg / 7.5 mg per tablet = 2 tablets.');

-- 015 Substance Abuse, Eating Disorders, Impulse Control Disorders

INSERT INTO ClassicItem VALUES ('015001', 'Ass', 'Phy',
  'A client who drinks heavily was admitted for surgery. When should the nurse expect {!hint}signs of alcohol withdrawal{/!hint} to begin?',
  'Within 1 hour of the last drink',
  '2 weeks after the last drink',
  '5 to 7 days after the last drink',
  '6 to 24 hours after the last drink',
  4,
  'Tremors, anxiety, tachycardia and sweating usually begin 6 to 24 hours after the last drink. Withdrawal delirium, if it occurs, appears after 2 to 4 days.');

INSERT INTO ClassicItem VALUES ('015002', 'Imp', 'Pha',
  'A malnourished client with chronic alcohol use needs I.V. dextrose. Which medication should the nurse give {!hint}before{/!hint} the dextrose?',
  'Insulin',
  'Naloxone',
  'Folic acid only',
  'Thiamine',
  4,
  'Glucose given to a thiamine-deficient client can precipitate Wernicke encephalopathy. Thiamine is given first.');

INSERT INTO ClassicItem VALUES ('015003', 'Imp', 'Pha',
  'A client is starting {!hint}disulfiram{/!hint}. Which instruction is most important?',
  'Take the medication only when you have a craving',
  'The medication reduces the pleasure of drinking but causes no reaction',
  'A small glass of beer is safe',
  'Avoid all products that contain alcohol, including mouthwash, cough syrups and some sauces',
  4,
  'Any alcohol, even in mouthwash or aftershave, causes flushing, vomiting, tachycardia and hypotension with disulfiram, and the reaction can occur up to 2 weeks after the last dose.');

INSERT INTO ClassicItem VALUES ('015004', 'Imp', 'Pha',
  'A client brought to the emergency department after a suspected heroin overdose has a {!hint}respiratory rate of 6 and pinpoint pupils{/!hint}. After ensuring ventilation, which medication should the nurse prepare?',
  'Flumazenil',
  'Methadone',
  'Naloxone',
  'Atropine',
  3,
  'Naloxone reverses opioid-induced respiratory depression. Its effect may wear off before the opioid''s, so the client is watched closely for renewed depression.');

INSERT INTO ClassicItem VALUES ('015005', 'Ass', 'Red',
  'A client with {!hint}severe anorexia nervosa{/!hint} begins refeeding. Which laboratory value must the nurse monitor closely?',
  'Serum amylase',
  'Serum phosphate',
  'Hemoglobin A1c',
  'Serum cholesterol',
  2,
  'Refeeding syndrome causes shifts of phosphate, potassium and magnesium into the cells, with a risk of heart failure and arrhythmias. Feeding is increased slowly and electrolytes are checked often.');

INSERT INTO ClassicItem VALUES ('015006', 'Ass', 'Phy',
  'Which findings does the nurse expect in a client with {!hint}bulimia nervosa{/!hint} who induces vomiting?',
  'Hyperkalemia and weight far below normal',
  'Jaundice and clay-coloured stools',
  'Hypernatremia and lanugo',
  'Hypokalemia, eroded tooth enamel and calluses on the knuckles',
  4,
  'Repeated vomiting causes hypokalemia and metabolic alkalosis, dental erosion, enlarged parotid glands and calluses on the back of the hand. Weight is often normal.');

INSERT INTO ClassicItem VALUES ('015007', 'Ana', 'Cop',
  'A client admitted for alcohol detoxification says, {!hint}"I only drink a few beers to relax. I can stop any time."{/!hint} Which defense mechanism is the client using?',
  'Denial',
  'Sublimation',
  'Identification',
  'Conversion',
  1,
  'Denial, minimising the amount and effects of drinking, is the most common defense in substance use disorders and an early target of treatment.');

INSERT INTO ClassicItem VALUES ('015008', 'Imp', 'Psy',
  'A client with anorexia nervosa has eaten lunch. Which action should the nurse take {!hint}after the meal{/!hint}?',
  'Allow the client to rest alone in her room',
  'Encourage the client to exercise to aid digestion',
  'Weigh the client immediately',
  'Observe the client for at least one hour and accompany her to the bathroom',
  4,
  'Observation after meals prevents purging and excessive exercise. Weights are taken at the same time each day, in the same clothing, usually in the morning.');

INSERT INTO ClassicItem VALUES ('015009', 'Pla', 'Psy',
  'A client with {!hint}intermittent explosive disorder{/!hint} becomes verbally aggressive on the unit. Which intervention should the nurse plan first?',
  'Allow the client to decide the unit rules',
  'Ignore the behaviour',
  'Place the client in seclusion at once',
  'Set clear, consistent limits and help the client identify early signs of anger',
  4,
  'Clear limits and teaching the client to recognise rising anger and use other ways to release it come before restrictive measures, which are kept for imminent danger.');

INSERT INTO ClassicItem VALUES ('015010', 'Eva', 'Pha',
  'A client on a {!hint}methadone maintenance program{/!hint} asks about the purpose of the treatment. Which statement shows understanding?',
  '"Methadone reduces my cravings and prevents withdrawal so I can stay in treatment."',
  '"Methadone will give me the same high as heroin."',
  '"I can take extra doses whenever I feel stressed."',
  '"I need methadone for only one week."',
  1,
  'Methadone is a long-acting opioid agonist that prevents withdrawal and reduces craving without the euphoria of heroin at maintenance doses.');

INSERT INTO AlternateItem VALUES ('015011', 'Ass', 'Phy',
  '<html><head></head><body><font face="Arial" size="3">
A client with alcoholic cirrhosis is being examined. Click the quadrant the nurse palpates to assess the liver.
<IMG SRC="abdomen.gif">
</font></body></html>',
  'N3:86,72;158,138',
  'The liver lies in the right upper quadrant, below the right costal margin. In cirrhosis it may be enlarged early and small and firm later.');
