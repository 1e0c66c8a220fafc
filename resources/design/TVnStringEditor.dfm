object VnStringEditor: TVnStringEditor
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'String editor'
  ClientHeight = 277
  ClientWidth = 428
  Position = poScreenCenter
  PopupMenu = PopupMenu
  object Panel: TPanel
    Left = 8
    Top = 8
    Width = 411
    Height = 225
    BevelInner = bvRaised
    BevelOuter = bvLowered
    object LinesLabel: TLabel
      Left = 8
      Top = 8
      Caption = '0 &Lines'
      FocusControl = Memo
    end
    object RowNoLabel: TLabel
      Left = 336
      Top = 8
      Width = 65
      Height = 13
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'Row No. 0'
      Visible = False
    end
    object Memo: TMemo
      Left = 8
      Top = 24
      Width = 395
      Height = 193
    end
  end
  object PriorButton: TVkButton
    Left = 8
    Top = 244
    Width = 75
    Height = 25
    Caption = '&Prior Row'
    TabOrder = 1
    Visible = False
    OnClick = PriorClick
  end
  object NextButton: TVkButton
    Left = 88
    Top = 244
    Width = 75
    Height = 25
    Caption = '&Next Row'
    TabOrder = 2
    Visible = False
    OnClick = NextClick
  end
  object DeleteButton: TVkButton
    Left = 168
    Top = 244
    Width = 75
    Height = 25
    Caption = '&Delete Row'
    TabOrder = 3
    Visible = False
    OnClick = DeleteClick
  end
  object OKButton: TVkButton
    Left = 265
    Top = 244
    Width = 75
    Height = 25
    Caption = '&OK'
    Default = True
    ModalResult = 1
    TabOrder = 4
  end
  object CancelButton: TVkButton
    Left = 345
    Top = 244
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 5
  end
  object PopupMenu: TPopupMenu
    object LoadItem: TMenuItem
      Caption = '&Load...'
      OnClick = LoadClick
    end
    object SaveItem: TMenuItem
      Caption = '&Save...'
      OnClick = SaveClick
    end
  end
end
